// Every loader refuses every file of the hostile corpus (damaged, truncated,
// absurd or foreign files): a null handle and a reason, never a crash. Under
// the sanitizer build this also checks that a refusal leaks nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "piq.h"
#include "stderr_capture.hpp"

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

TEST(HostileFiles, SoundAndMusicLoadersRefuseDamagedOggAndWavFiles)
{
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    refuses_all<PIQ_Sound>("ogg", PIQ_load_sound, PIQ_free_sound);
    refuses_all<PIQ_Music>("ogg", PIQ_load_music, PIQ_free_music);
    refuses_all<PIQ_Sound>("wav", PIQ_load_sound, PIQ_free_sound);
    refuses_all<PIQ_Music>("wav", PIQ_load_music, PIQ_free_music);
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

// The animation books of the corpus: books/refused/ with the reason each must
// give, books/allowed/ with why the format allows it (books/refused.txt and
// books/allowed.txt, written with them by the generator).
struct BookCase {
    std::string name, expected;
    bool decoded = false;  // the fault shows only when the sound is decoded
};

std::vector<BookCase> book_manifest(const std::string& list)
{
    std::vector<BookCase> cases;
    std::ifstream in(fs::path(PIQ_CORPUS_DIR) / "books" / list);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        BookCase c;
        std::string flag;
        std::getline(fields, c.name, '\t');
        std::getline(fields, c.expected, '\t');
        std::getline(fields, flag, '\t');
        c.decoded = flag == "decoded";
        cases.push_back(c);
    }
    return cases;
}

std::string books_dir(const char* sub) { return (fs::path(PIQ_CORPUS_DIR) / "books" / sub).string(); }

PIQ_Animation_book load_book(const std::string& kind, const std::string& name)
{
    const std::string path = books_dir(kind.c_str()) + "/" + name + ".xml";
    return PIQ_load_animation_book(path.c_str(), books_dir("images").c_str(), books_dir("sounds").c_str());
}

TEST(HostileBooks, TheManifestsListEveryBookOfTheCorpus)
{
    for (const char* kind : {"refused", "allowed"}) {
        std::vector<std::string> listed, present;
        for (const BookCase& c : book_manifest(std::string(kind) + ".txt")) listed.push_back(c.name + ".xml");
        for (const auto& entry : fs::directory_iterator(books_dir(kind)))
            present.push_back(entry.path().filename().string());
        std::sort(listed.begin(), listed.end());
        std::sort(present.begin(), present.end());
        EXPECT_EQ(listed, present) << kind;
        EXPECT_FALSE(listed.empty()) << kind;
    }
}

// Every faulty book gives null and a reason that names the book and says
// what is wrong, and prints nothing; with the audio open, damaged sounds are
// found too.
TEST(HostileBooks, FaultyBooksAreRefusedWithTheirReasonAndNothingOnStandardError)
{
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    const std::vector<BookCase> cases = book_manifest("refused.txt");
    ASSERT_FALSE(cases.empty());
    std::vector<std::string> errors;
    std::vector<bool> loaded;
    std::string printed;
    {
        StderrCapture capture;
        for (const BookCase& c : cases) {
            PIQ_Animation_book book = load_book("refused", c.name);
            loaded.push_back(book != nullptr);
            errors.push_back(PIQ_get_last_error());
            PIQ_free_animation_book(book);
        }
        printed = capture.text();
    }
    PIQ_free_audio();
    EXPECT_EQ(printed, "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BookCase& c = cases[i];
        EXPECT_FALSE(loaded[i]) << c.name << " was accepted";
        EXPECT_NE(errors[i].find(c.name + ".xml"), std::string::npos) << c.name << ": " << errors[i];
        EXPECT_NE(errors[i].find(c.expected), std::string::npos)
            << c.name << ": expected \"" << c.expected << "\" in: " << errors[i];
    }
}

// Without the audio a sound file need only exist (the animations stay
// silent): the books whose only fault is a sound that does not decode load
// then, and every other one is still refused.
TEST(HostileBooks, WithoutTheAudioOnlyUndecodableSoundsPass)
{
    for (const BookCase& c : book_manifest("refused.txt")) {
        PIQ_Animation_book book = load_book("refused", c.name);
        if (c.decoded) {
            EXPECT_NE(book, nullptr) << c.name << ": " << PIQ_get_last_error();
            EXPECT_NE(PIQ_get_animation_from_name(book, "a"), nullptr) << c.name;
        } else {
            EXPECT_EQ(book, nullptr) << c.name;
        }
        PIQ_free_animation_book(book);
    }
}

// The unusual books that the format allows load, and each of their
// animations plays its frames.
TEST(HostileBooks, UnusualBooksThatTheFormatAllowsLoad)
{
    for (const BookCase& c : book_manifest("allowed.txt")) {
        PIQ_Animation_book book = load_book("allowed", c.name);
        ASSERT_NE(book, nullptr) << c.name << " (" << c.expected << "): " << PIQ_get_last_error();
        PIQ_Animation animation = PIQ_get_animation_from_name(book, c.name == "names_differing_in_case" ? "Walk" : "a");
        ASSERT_NE(animation, nullptr) << c.name;
        PIQ_Animation_player player = PIQ_create_animation_player(animation);
        EXPECT_NE(player, nullptr) << c.name;
        for (int i = 0; i < 8; ++i) PIQ_update_animation_player(player);
        PIQ_free_animation_player(player);
        PIQ_free_animation_book(book);
    }
}

// Counts that would ask for gigabytes are refused by the calls that build
// animations too, not only by the book loader.
TEST(HostileBooks, AnimationsOfAbsurdSizesAreRefusedOrCheap)
{
    EXPECT_EQ(PIQ_create_animation(1, 2147483647, 0), nullptr);
    EXPECT_EQ(PIQ_create_animation(1, 1, 2147483647), nullptr);
    EXPECT_EQ(PIQ_create_animation(1, 1025, 0), nullptr);
    EXPECT_EQ(PIQ_create_animation(1, 1, 1025), nullptr);
    // A large frame count costs nothing until the frames are added.
    PIQ_Animation many = PIQ_create_animation(2147483647, 1, 0);
    ASSERT_NE(many, nullptr) << PIQ_get_last_error();
    EXPECT_EQ(PIQ_add_frame_in_animation(nullptr, nullptr, 1, many), 0);
    PIQ_free_animation(many);
    PIQ_Animation widest = PIQ_create_animation(1, 1024, 1024);
    ASSERT_NE(widest, nullptr) << PIQ_get_last_error();
    PIQ_Animation_player player = PIQ_create_animation_player(widest);
    EXPECT_NE(player, nullptr);
    PIQ_free_animation_player(player);
    PIQ_free_animation(widest);
}

// The loaders keep their libraries' diagnostics to themselves: refusing the
// whole corpus, each with every loader, prints nothing.
TEST(HostileFiles, RefusalsPrintNothingOnStandardError)
{
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    std::vector<std::string> files;
    for (const char* kind : {"png", "jpeg", "ogg", "ttf", "xml"})
        for (const std::string& file : corpus(kind)) files.push_back(file);
    std::string printed;
    {
        StderrCapture capture;
        for (const std::string& file : files) {
            const char* p = file.c_str();
            PIQ_free_image(PIQ_load_image(p));
            PIQ_free_font(PIQ_load_font(p, 12));
            PIQ_free_sound(PIQ_load_sound(p));
            PIQ_free_music(PIQ_load_music(p));
            PIQ_free_xml(PIQ_load_xml(p));
            PIQ_free_animation_book(PIQ_load_animation_book(p, books_dir("images").c_str(), books_dir("sounds").c_str()));
        }
        printed = capture.text();
    }
    PIQ_free_audio();
    EXPECT_EQ(printed, "");
}

// Paths that are not regular files: a directory and endless devices. Each
// loader refuses them at once rather than reading for ever.
TEST(HostileFiles, DirectoriesAndDevicesAreRefused)
{
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    const std::string directory = books_dir("images");
    for (const std::string& path : {directory, std::string("/dev/zero"), std::string("/dev/urandom")}) {
        const char* p = path.c_str();
        EXPECT_EQ(PIQ_load_image(p), nullptr) << path;
        EXPECT_EQ(PIQ_load_font(p, 12), nullptr) << path;
        EXPECT_EQ(PIQ_load_sound(p), nullptr) << path;
        EXPECT_EQ(PIQ_load_music(p), nullptr) << path;
        EXPECT_EQ(PIQ_load_animation_book(p, directory.c_str(), directory.c_str()), nullptr) << path;
        EXPECT_NE(std::string(PIQ_get_last_error()).find(path), std::string::npos) << PIQ_get_last_error();
    }
    PIQ_free_audio();
}

}  // namespace
