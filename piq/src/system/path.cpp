// Directories and paths: the working, temporary and home directories, tests
// on paths, and joining and splitting at "/".
//
// Paths are handled as texts: nothing is simplified ("./" and ".." stay as
// they are) and nothing but the separators where parts meet is touched.
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <set>

#include "core/core.hpp"
#include "core/guard.hpp"
#include "piq.h"

namespace fs = std::filesystem;

namespace {

// Every directory text handed out so far, so that an earlier one stays
// valid when the directory (or TMPDIR, HOME) changes: a set's elements never
// move.
piq::Family<std::set<std::string>, piq::Stage::data> directory_texts;

// Keeps the text for the rest of the program and gives its address; a text
// handed out before stays valid when a later call gives another one.
const char* keep(const std::string& text) { return directory_texts.get().insert(text).first->c_str(); }

// The file status (links followed); false for a null or empty path or
// when nothing is there.
bool status_of(const char* path, fs::file_status& status)
{
    if (!path || !*path) return false;
    std::error_code ec;
    status = fs::status(path, ec);
    return !ec && fs::exists(status);
}

}  // namespace

extern "C" {

const char* PIQ_get_current_directory(void)
{
    return piq::guarded("PIQ_get_current_directory", nullptr, [&]() -> const char* {
        std::error_code ec;
        fs::path cwd = fs::current_path(ec);
        if (ec || cwd.empty()) {
            piq::set_error("the working directory cannot be read: " + ec.message());
            return nullptr;
        }
        return keep(cwd.string());
    });
}

const char* PIQ_get_temporary_directory(void)
{
    return piq::guarded("PIQ_get_temporary_directory", nullptr, [&]() -> const char* {
        const char* tmpdir = std::getenv("TMPDIR");
        return keep(tmpdir && *tmpdir ? tmpdir : "/tmp");
    });
}

const char* PIQ_get_home_directory(void)
{
    return piq::guarded("PIQ_get_home_directory", nullptr, [&]() -> const char* {
        const char* home = std::getenv("HOME");
        if (home && *home) return keep(home);
        // No HOME: the user's entry in the password database.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        struct passwd entry;
        struct passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir)
            return keep(found->pw_dir);
        piq::set_error("no home directory: HOME is not set and the user has no password entry");
        return nullptr;
    });
}

int PIQ_path_exists(const char* path)
{
    return piq::guarded("PIQ_path_exists", 0, [&]() -> int {
        fs::file_status status;
        return status_of(path, status) ? 1 : 0;
    });
}

int PIQ_path_is_a_file(const char* path)
{
    return piq::guarded("PIQ_path_is_a_file", 0, [&]() -> int {
        fs::file_status status;
        return status_of(path, status) && fs::is_regular_file(status) ? 1 : 0;
    });
}

int PIQ_path_is_a_directory(const char* path)
{
    return piq::guarded("PIQ_path_is_a_directory", 0, [&]() -> int {
        fs::file_status status;
        return status_of(path, status) && fs::is_directory(status) ? 1 : 0;
    });
}

int PIQ_path_is_absolute(const char* path)
{
    return piq::guarded("PIQ_path_is_absolute", 0, [&]() -> int {
        return path && path[0] == '/' ? 1 : 0;
    });
}

int PIQ_path_is_relative(const char* path)
{
    return piq::guarded("PIQ_path_is_relative", 0, [&]() -> int {
        return path && path[0] != '\0' && path[0] != '/' ? 1 : 0;
    });
}

char* PIQ_build_path(const char* first, ...)
{
    va_list args;
    va_start(args, first);
    char* copy = piq::guarded("PIQ_build_path", nullptr, [&]() -> char* {
        if (!first) {
            piq::set_error("PIQ_build_path: no part to join");
            return nullptr;
        }
        std::string joined;
        for (const char* part = first; part; part = va_arg(args, const char*)) {
            std::string_view piece(part);
            if (piece.empty()) continue;
            if (joined.empty()) {
                joined = piece;
                continue;
            }
            // The separators on both sides of the join become exactly one.
            while (!joined.empty() && joined.back() == '/') joined.pop_back();
            while (!piece.empty() && piece.front() == '/') piece.remove_prefix(1);
            joined += '/';
            joined += piece;
        }
        char* joined_copy = piq::malloc_copy(joined);
        if (!joined_copy) piq::set_error("PIQ_build_path: out of memory");
        return joined_copy;
    });
    va_end(args);
    return copy;
}

char* PIQ_get_base_name(const char* path)
{
    return piq::guarded("PIQ_get_base_name", nullptr, [&]() -> char* {
        if (!path) {
            piq::set_error("PIQ_get_base_name: null path");
            return nullptr;
        }
        std::string_view text(path);
        std::size_t last = text.rfind('/');
        char* copy = piq::malloc_copy(std::string(last == std::string_view::npos ? text : text.substr(last + 1)));
        if (!copy) piq::set_error("PIQ_get_base_name: out of memory");
        return copy;
    });
}

char* PIQ_get_directory_name(const char* path)
{
    return piq::guarded("PIQ_get_directory_name", nullptr, [&]() -> char* {
        if (!path) {
            piq::set_error("PIQ_get_directory_name: null path");
            return nullptr;
        }
        std::string_view text(path);
        std::size_t last = text.rfind('/');
        std::string directory;
        if (last == std::string_view::npos) {
            directory = ".";  // no separator: the name is in the working directory
        } else {
            // Up to the last separator, without the run of separators before it;
            // the root stays "/".
            std::string_view before = text.substr(0, last);
            while (!before.empty() && before.back() == '/') before.remove_suffix(1);
            directory = before.empty() ? "/" : std::string(before);
        }
        char* copy = piq::malloc_copy(directory);
        if (!copy) piq::set_error("PIQ_get_directory_name: out of memory");
        return copy;
    });
}

}  // extern "C"
