// Paths: directory queries, tests on paths, joining and splitting.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "piq.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory for one test, removed with all its contents when the object goes. Declare it
// before any InDirectory that enters it: objects are destroyed in reverse order, so the working
// directory is restored before this one is removed.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a modifiable string;
        // afterwards it holds the real name.
        std::string pattern = (fs::temp_directory_path() / "piq_path_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        // The canonical form, as getcwd gives it once inside.
        path_ = fs::canonical(pattern);
    }
    ~TempDir()
    {
        // With an error code, remove_all reports a failure without throwing. An exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // Gives the absolute path of an entry as a string, ready for a table row or a stream; the
    // entry need not exist.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Changes the working directory for the life of the object.
class InDirectory {
public:
    // The old directory is saved by the initialiser, before the body changes it.
    explicit InDirectory(const fs::path& dir) : saved_(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

// Sets (or, with null, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // The optional keeps an unset variable apart from an empty one, so an empty value is put
        // back as empty and not removed.
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Takes a newly allocated text from the library.
std::optional<std::string> take(char* text)
{
    // Null is a possible answer of its own, distinct from an empty text, so it becomes nullopt.
    if (!text) return std::nullopt;
    // Copied before the free: the caller owns the text, and no test has to free it after passing
    // it here.
    std::string copy = text;
    std::free(text);
    return copy;
}

// The quotes keep an empty text, shown as "", apart from null, both in the comparison and in a
// failure message.
std::string describe(const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : "null"; }

}  // namespace

// ---- Tests on the text of a path -----------------------------------------------

TEST(PathText, AbsoluteOrRelative)
{
    struct Case {
        const char* path;
        // Two columns, since one is not simply the opposite of the other: an empty or null path is
        // neither absolute nor relative.
        int absolute, relative;
    };
    // Only a leading slash makes a path absolute. " /a" starts with a space and "~/a" is not
    // expanded, so both are relative.
    const std::vector<Case> cases = {
        {"/", 1, 0},          {"/a/b", 1, 0},    {"//a", 1, 0},  {"/./a/", 1, 0},
        {"a", 0, 1},          {"./a", 0, 1},     {"../a", 0, 1}, {".", 0, 1},
        {"a/b/", 0, 1},       {" /a", 0, 1},     {"~/a", 0, 1},  {"./data/images/./creature.png", 0, 1},
        {"", 0, 0},           {nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const char* shown = c.path ? c.path : "(null)";
        EXPECT_EQ(PIQ_path_is_absolute(c.path), c.absolute) << shown;
        EXPECT_EQ(PIQ_path_is_relative(c.path), c.relative) << shown;
    }
}

// ---- Tests on what is there -------------------------------------------------------

TEST(PathFiles, ExistsFileDirectory)
{
    TempDir dir;
    fs::create_directories(dir.path() / "data/images");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is tested. Its content plays no part.
    std::ofstream(dir / "data/images/creature.png") << "not really a picture";
    fs::create_symlink(dir / "data/images/creature.png", dir / "link_to_file");
    fs::create_symlink(dir / "data", dir / "link_to_directory");
    // The target does not exist. The tests follow links, so this one counts as missing although
    // the link itself is there.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // The relative rows below are resolved from here.
    InDirectory inside(dir.path());

    struct Case {
        std::string path;
        int exists, file, directory;
    };
    // A path can exist and be neither file nor directory, as /dev/null shows, so the three answers
    // are given separately.
    const std::vector<Case> cases = {
        {"./data/images/./creature.png", 1, 1, 0},
        {"data/images/creature.png", 1, 1, 0},
        {dir / "data/images/creature.png", 1, 1, 0},
        {dir / "data/../data/images/creature.png", 1, 1, 0},
        {"data/images/creature.png/", 0, 0, 0},  // a file is no directory
        {"data/images", 1, 0, 1},
        {"data/images/", 1, 0, 1},
        {"./data/./images/.", 1, 0, 1},
        {".", 1, 0, 1},
        {"/", 1, 0, 1},
        {dir.path().string(), 1, 0, 1},
        {"link_to_file", 1, 1, 0},
        {"link_to_directory", 1, 0, 1},
        {"dangling", 0, 0, 0},
        {"data/images/missing.png", 0, 0, 0},
        {"missing/creature.png", 0, 0, 0},
        {"/dev/null", 1, 0, 0},  // exists, neither a regular file nor a directory
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PIQ_path_exists(c.path.c_str()), c.exists) << c.path;
        EXPECT_EQ(PIQ_path_is_a_file(c.path.c_str()), c.file) << c.path;
        EXPECT_EQ(PIQ_path_is_a_directory(c.path.c_str()), c.directory) << c.path;
    }
    // Null is tested apart because the table holds std::string, which cannot represent it.
    EXPECT_EQ(PIQ_path_exists(nullptr), 0);
    EXPECT_EQ(PIQ_path_is_a_file(nullptr), 0);
    EXPECT_EQ(PIQ_path_is_a_directory(nullptr), 0);
}

// ---- Joining -------------------------------------------------------------------------

TEST(PathBuild, JoinsWithExactlyOneSeparator)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;  // the list ends at the first null
        std::optional<std::string> expected;
    };
    // Slashes on both sides of a joint become one, while those inside a part stay: "a//" and "//b"
    // give "a/b", but "a//b" and "c" give "a//b/c". An empty part adds no separator, so "a", ""
    // and "b" give "a/b". Dots are kept as written.
    const std::vector<Case> cases = {
        {"a", "b", nullptr, "a/b"},
        {"a/", "b", nullptr, "a/b"},
        {"a", "/b", nullptr, "a/b"},
        {"a//", "//b", nullptr, "a/b"},
        {"/", "b", nullptr, "/b"},
        {"//", "b", nullptr, "/b"},
        {"/", "/", nullptr, "/"},
        {"a", "/", nullptr, "a/"},
        {"a", "b/", nullptr, "a/b/"},
        {"/a", "b", "c.png", "/a/b/c.png"},
        {"/a/", "/b/", "/c.png", "/a/b/c.png"},
        {"/w", "./data/images/./creature.png", nullptr, "/w/./data/images/./creature.png"},
        {"a//b", "c", nullptr, "a//b/c"},
        {"..", "x", nullptr, "../x"},
        {"a", "..", "b", "a/../b"},
        {"a", "", "b", "a/b"},
        {"", "b", nullptr, "b"},
        {"a", "", nullptr, "a"},
        {"/a", nullptr, nullptr, "/a"},
        {"a/", nullptr, nullptr, "a/"},
        {"", nullptr, nullptr, ""},
        {"", "", nullptr, ""},
        {"é", "ü/ñ", nullptr, "é/ü/ñ"},
        {nullptr, "b", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // The list stops at its first null, so a row with fewer parts ends at c.b or c.c, and the
        // last nullptr ends the full ones. A null first part gives null, not an empty text.
        auto got = take(PIQ_build_path(c.a, c.b, c.c, nullptr));
        EXPECT_EQ(describe(got), describe(c.expected))
            << (c.a ? c.a : "(null)") << " + " << (c.b ? c.b : "(null)") << " + " << (c.c ? c.c : "(null)");
    }
}

TEST(PathBuild, ManyAndLongParts)
{
    // Far longer than Linux's usual path limit of 4096, so a fixed buffer would not do. The result
    // has 3 + 100000 + 4 = 100007 characters.
    const std::string long_part(100000, 'x');
    EXPECT_EQ(describe(take(PIQ_build_path("/r", long_part.c_str(), "end", nullptr))),
              describe("/r/" + long_part + "/end"));
    EXPECT_EQ(describe(take(PIQ_build_path("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", nullptr))),
              describe(std::string("1/2/3/4/5/6/7/8/9/10")));
}

// ---- Splitting ---------------------------------------------------------------------

TEST(PathSplit, BaseAndDirectoryNames)
{
    struct Case {
        const char* path;
        const char* base;
        const char* directory;
    };
    // A trailing slash means an empty base name: "a/b/" gives "" and "a/b", where the basename
    // command would give "b". Without a slash the directory is ".", and slashes before the base
    // are dropped unless they are the root, so "//x" gives "/".
    const std::vector<Case> cases = {
        {"/a/b/c.png", "c.png", "/a/b"},
        {"/w/./data/images/./creature.png", "creature.png", "/w/./data/images/."},
        {"a/b", "b", "a"},
        {"/x", "x", "/"},
        {"//x", "x", "/"},
        {"x", "x", "."},
        {"./x", "x", "."},
        {"../x", "x", ".."},
        {"a/b/", "", "a/b"},
        {"a//b", "b", "a"},
        {"a/b//", "", "a/b"},
        {"/", "", "/"},
        {"//", "", "/"},
        {".", ".", "."},
        {"", "", "."},
        {"é/ü.txt", "ü.txt", "é"},
    };
    for (const Case& c : cases) {
        // Both functions return a newly allocated text, which take() frees after copying it.
        EXPECT_EQ(describe(take(PIQ_get_base_name(c.path))), describe(std::string(c.base))) << c.path;
        EXPECT_EQ(describe(take(PIQ_get_directory_name(c.path))), describe(std::string(c.directory))) << c.path;
    }
    EXPECT_EQ(PIQ_get_base_name(nullptr), nullptr);
    EXPECT_EQ(PIQ_get_directory_name(nullptr), nullptr);
}

// ---- Directory queries ---------------------------------------------------------------

TEST(PathDirectories, CurrentDirectoryFollowsChangesAndEarlierTextsStayValid)
{
    TempDir one, two;
    const char* first;
    {
        InDirectory inside(one.path());
        // This pointer is kept beyond the block and used after the working directory has changed
        // twice and the function has been called again.
        first = PIQ_get_current_directory();
        ASSERT_NE(first, nullptr);
        // Matches only because TempDir stores the canonical path; a symbolic link in the temporary
        // path would otherwise make the two texts differ.
        EXPECT_STREQ(first, one.path().c_str());
    }
    {
        InDirectory inside(two.path());
        const char* second = PIQ_get_current_directory();
        ASSERT_NE(second, nullptr);
        EXPECT_STREQ(second, two.path().c_str());
    }
    // The first text still holds the first directory.
    EXPECT_STREQ(first, one.path().c_str());
}

TEST(PathDirectories, RemovedWorkingDirectoryGivesNull)
{
    TempDir dir;
    fs::path gone = dir.path() / "gone";
    fs::create_directory(gone);
    // The directory has to be entered before it is removed. Linux lets a process stay in a removed
    // directory, but its path can then no longer be found.
    InDirectory inside(gone);
    fs::remove(gone);
    EXPECT_EQ(PIQ_get_current_directory(), nullptr);
    // The null comes with an explanation in the last error.
    EXPECT_NE(std::string(PIQ_get_last_error()), "");
}

TEST(PathDirectories, TemporaryDirectoryFromTmpdir)
{
    struct Case {
        const char* tmpdir;  // null: unset
        const char* expected;
    };
    // The value is returned as it stands: the directory need not exist and a trailing slash is
    // kept. An empty TMPDIR counts as unset, and both fall back to /tmp.
    const std::vector<Case> cases = {
        {"/var/somewhere", "/var/somewhere"},
        {"/with space/tmp/", "/with space/tmp/"},
        {"", "/tmp"},
        {nullptr, "/tmp"},
    };
    const char* earlier = nullptr;
    for (const Case& c : cases) {
        // Lives for one pass, so the caller's own TMPDIR is back before the next row sets its
        // value.
        ScopedEnv env("TMPDIR", c.tmpdir);
        const char* got = PIQ_get_temporary_directory();
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
        // Set on the first pass only, so it keeps the text for "/var/somewhere".
        if (!earlier) earlier = got;
    }
    // Three more calls with other answers have been made since, and the first text must not have
    // been overwritten.
    EXPECT_STREQ(earlier, "/var/somewhere");
}

TEST(PathDirectories, HomeDirectoryFromHomeOrPasswordEntry)
{
    {
        ScopedEnv env("HOME", "/home/someone else");
        ASSERT_NE(PIQ_get_home_directory(), nullptr);
        EXPECT_STREQ(PIQ_get_home_directory(), "/home/someone else");
    }
    // The expected fallback is read from the system, so the test holds for whichever user runs it.
    struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr) << "this user has no password entry";
    // An empty HOME is treated like a missing one. The cast gives the null the same type as the
    // text, without which the type of the list could not be deduced.
    for (const char* home : {"", static_cast<const char*>(nullptr)}) {
        ScopedEnv env("HOME", home);
        const char* got = PIQ_get_home_directory();
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, entry->pw_dir) << (home ? "empty HOME" : "no HOME");
    }
}
