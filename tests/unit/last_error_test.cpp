// The last failure's text after a load of a missing file: every loader
// names the path it looked for and the working directory it looked from,
// which is what a learner needs when a program is started from the wrong
// place and cannot find ./data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "piq.h"

namespace fs = std::filesystem;

namespace {

struct Loader {
    const char* name;
    const char* path;  // relative, as the programs write theirs
    std::function<bool(const char*)> load;  // true when a handle came back
};

const Loader loaders[] = {
    {"image", "./data/images/nowhere.png",
     [](const char* p) {
         PIQ_Image i = PIQ_load_image(p);
         PIQ_free_image(i);
         return i != nullptr;
     }},
    {"font", "./data/font/nowhere.ttf",
     [](const char* p) {
         PIQ_Font f = PIQ_load_font(p, 20);
         PIQ_free_font(f);
         return f != nullptr;
     }},
    {"music", "./data/musics/nowhere.ogg",
     [](const char* p) {
         PIQ_Music m = PIQ_load_music(p);
         PIQ_free_music(m);
         return m != nullptr;
     }},
    {"sound", "./data/musics/nowhere.ogg",
     [](const char* p) {
         PIQ_Sound s = PIQ_load_sound(p);
         PIQ_free_sound(s);
         return s != nullptr;
     }},
    {"xml", "./data/configuration_files/nowhere.xml",
     [](const char* p) {
         PIQ_Xml x = PIQ_load_xml(p);
         PIQ_free_xml(x);
         return x != nullptr;
     }},
    {"animation book", "./data/configuration_files/nowhere_book.xml",
     [](const char* p) {
         PIQ_Animation_book b = PIQ_load_animation_book(p, "./data/images", "./data/musics");
         PIQ_free_animation_book(b);
         return b != nullptr;
     }},
};

class LastError : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error(); }
    static void TearDownTestSuite() { PIQ_free_audio(); }
};

TEST_F(LastError, AMissingFileNamesThePathAndTheWorkingDirectory)
{
    // From two places: the text follows the working directory of the call.
    fs::path elsewhere = fs::canonical(fs::temp_directory_path());
    for (const fs::path& dir : {fs::current_path(), elsewhere}) {
        fs::path saved = fs::current_path();
        fs::current_path(dir);
        for (const Loader& l : loaders) {
            SCOPED_TRACE(std::string(l.name) + " from " + dir.string());
            ASSERT_FALSE(fs::exists(l.path));
            EXPECT_FALSE(l.load(l.path));
            std::string error = PIQ_get_last_error();
            EXPECT_NE(error.find(l.path), std::string::npos) << error;
            EXPECT_NE(error.find("working directory: " + dir.string() + ")"), std::string::npos) << error;
        }
        fs::current_path(saved);
    }
}

TEST_F(LastError, ANullPathIsReportedWithoutACrash)
{
    for (const Loader& l : loaders) {
        SCOPED_TRACE(l.name);
        EXPECT_FALSE(l.load(nullptr));
        EXPECT_STRNE(PIQ_get_last_error(), "");
    }
}

}  // namespace
