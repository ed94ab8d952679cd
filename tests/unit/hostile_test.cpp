// Every loader refuses every file of the hostile corpus (damaged, truncated,
// absurd or foreign files): a null handle and a reason, never a crash. Under
// the sanitizer build this also checks that a refusal leaks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "piq.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> corpus(const std::string& kind)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PIQ_CORPUS_DIR) / kind))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Loads every file of a kind, expects null and a reason naming the file.
template <typename Handle>
void refuses_all(const std::string& kind, const std::function<Handle(const char*)>& load,
                 const std::function<void(Handle)>& release)
{
    std::vector<std::string> files = corpus(kind);
    ASSERT_GT(files.size(), 5u) << kind;
    for (const std::string& file : files) {
        Handle h = load(file.c_str());
        EXPECT_EQ(h, nullptr) << file;
        if (h) {
            release(h);
            continue;
        }
        EXPECT_NE(std::string(PIQ_get_last_error()).find(fs::path(file).filename().string()), std::string::npos)
            << file << ": " << PIQ_get_last_error();
    }
}

TEST(HostileFiles, ImageLoaderRefusesDamagedPngAndJpeg)
{
    refuses_all<PIQ_Image>("png", PIQ_load_image, PIQ_free_image);
    refuses_all<PIQ_Image>("jpeg", PIQ_load_image, PIQ_free_image);
    refuses_all<PIQ_Image>("ttf", PIQ_load_image, PIQ_free_image);
}

TEST(HostileFiles, FontLoaderRefusesDamagedFonts)
{
    refuses_all<PIQ_Font>("ttf", [](const char* p) { return PIQ_load_font(p, 12); }, PIQ_free_font);
    refuses_all<PIQ_Font>("png", [](const char* p) { return PIQ_load_font(p, 12); }, PIQ_free_font);
}

TEST(HostileFiles, SoundAndMusicLoadersRefuseDamagedOggFiles)
{
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    refuses_all<PIQ_Sound>("ogg", PIQ_load_sound, PIQ_free_sound);
    refuses_all<PIQ_Music>("ogg", PIQ_load_music, PIQ_free_music);
    refuses_all<PIQ_Sound>("png", PIQ_load_sound, PIQ_free_sound);
    refuses_all<PIQ_Music>("ttf", PIQ_load_music, PIQ_free_music);
    PIQ_free_audio();
}

TEST(HostileFiles, XmlLoaderRefusesMalformedDocuments)
{
    // Documents that are well-formed but point outside themselves are read
    // without fetching anything (see below); every other one is refused.
    std::vector<std::string> refused;
    for (const std::string& file : corpus("xml"))
        if (file.find("external_") == std::string::npos) refused.push_back(file);
    for (const std::string& file : refused) {
        PIQ_Xml xml = PIQ_load_xml(file.c_str());
        EXPECT_EQ(xml, nullptr) << file;
        PIQ_free_xml(xml);
    }
    refuses_all<PIQ_Xml>("png", PIQ_load_xml, PIQ_free_xml);
}

TEST(HostileFiles, XmlExternalEntitiesAndDtdsAreNeitherFetchedNorExpanded)
{
    for (const char* name : {"external_entity.xml", "external_dtd.xml"}) {
        std::string file = std::string(PIQ_CORPUS_DIR) + "/xml/" + name;
        PIQ_Xml xml = PIQ_load_xml(file.c_str());
        if (!xml) continue;  // refusing them is safe too
        char* text = nullptr;
        if (PIQ_get_string_value_from_xml(xml, &text, "/informations/nom_programme") == 0) {
            EXPECT_EQ(std::string(text).find("root:"), std::string::npos) << name << " revealed /etc/passwd";
            free(text);
        }
        PIQ_free_xml(xml);
    }
}

}  // namespace
