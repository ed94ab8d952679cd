// The last failure's text after a load of a missing file: every loader
// names the path it looked for and the working directory it looked from,
// which is what a learner needs when a program is started from the wrong
// place and cannot find ./data.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "piq.h"

namespace fs = std::filesystem;

namespace {

struct Loader {
    const char* name;
    const char* path;  // relative, as the programs write theirs
    std::function<bool(const char*)> load;  // true when a handle came back
    unsigned long long max_bytes;           // the largest file it reads
};

const Loader loaders[] = {
    {"image", "./data/images/nowhere.png",
     [](const char* p) {
         PIQ_Image i = PIQ_load_image(p);
         PIQ_free_image(i);
         return i != nullptr;
     },
     1ull << 30},
    {"font", "./data/font/nowhere.ttf",
     [](const char* p) {
         PIQ_Font f = PIQ_load_font(p, 20);
         PIQ_free_font(f);
         return f != nullptr;
     },
     1ull << 30},
    {"music", "./data/musics/nowhere.ogg",
     [](const char* p) {
         PIQ_Music m = PIQ_load_music(p);
         PIQ_free_music(m);
         return m != nullptr;
     },
     1ull << 30},
    {"sound", "./data/musics/nowhere.ogg",
     [](const char* p) {
         PIQ_Sound s = PIQ_load_sound(p);
         PIQ_free_sound(s);
         return s != nullptr;
     },
     1ull << 30},
    {"xml", "./data/configuration_files/nowhere.xml",
     [](const char* p) {
         PIQ_Xml x = PIQ_load_xml(p);
         PIQ_free_xml(x);
         return x != nullptr;
     },
     1ull << 30},
    {"animation book", "./data/configuration_files/nowhere_book.xml",
     [](const char* p) {
         PIQ_Animation_book b = PIQ_load_animation_book(p, "./data/images", "./data/musics");
         PIQ_free_animation_book(b);
         return b != nullptr;
     },
     16ull << 20},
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

// Every loader refuses what is not a regular file it may read, before any
// decoder sees it, with the same reason for the same fault.
TEST_F(LastError, EveryLoaderGivesOneReasonForEachKindOfUnreadableFile)
{
    const fs::path dir = fs::temp_directory_path() / ("piq_reasons_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string missing = (dir / "missing.dat").string();
    const std::string directory = (dir / "a_directory").string();
    fs::create_directory(directory);
    const std::string fifo = (dir / "a_fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = (dir / "locked.dat").string();
    std::fclose(std::fopen(locked.c_str(), "w"));
    fs::permissions(locked, fs::perms::none);
    // Sparse: larger than every loader's limit, with nothing written.
    const std::string huge = (dir / "huge.dat").string();
    std::fclose(std::fopen(huge.c_str(), "w"));
    const unsigned long long huge_size = 1100ull << 20;
    fs::resize_file(huge, huge_size);

    struct Fault {
        const char* what;
        std::string path;
        std::function<std::string(const Loader&)> reason;
    };
    const std::vector<Fault> faults = {
        {"missing file", missing, [](const Loader&) { return std::string("no such file"); }},
        {"directory", directory, [](const Loader&) { return std::string("not a regular file"); }},
        {"named pipe", fifo, [](const Loader&) { return std::string("not a regular file"); }},
        {"too large", huge,
         [&](const Loader& l) {
             return "file too large (" + std::to_string(huge_size) + " bytes; at most " +
                    std::to_string(l.max_bytes) + ")";
         }},
        // The superuser reads whatever the permissions say.
        {"unreadable", locked,
         [](const Loader&) { return std::string(geteuid() == 0 ? "" : "permission denied"); }},
    };
    const std::string cwd = fs::current_path().string();
    for (const Fault& f : faults) {
        for (const Loader& l : loaders) {
            const std::string reason = f.reason(l);
            if (reason.empty()) continue;
            SCOPED_TRACE(std::string(l.name) + ", " + f.what);
            EXPECT_FALSE(l.load(f.path.c_str()));
            EXPECT_EQ(std::string(PIQ_get_last_error()),
                      f.path + ": " + reason + " (working directory: " + cwd + ")");
        }
    }
    fs::remove_all(dir);
}

}  // namespace
