// Directories and paths: the working, temporary and home directories, tests
// on paths, and joining and splitting at "/".
//
// Paths are handled as texts: nothing is simplified ("./" and ".." stay as
// they are) and nothing but the separators where parts meet is touched.
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <set>

#include "core/core.hpp"
#include "core/guard.hpp"
#include "piq.h"
#include "platform/platform.hpp"

namespace {

// Every directory text handed out so far, so that an earlier one stays
// valid when the directory (or TMPDIR, HOME) changes: a set's elements never
// move.
piq::Family<std::set<std::string>, piq::Stage::data> directory_texts;

// Keeps the text for the rest of the program and gives its address; a text
// handed out before stays valid when a later call gives another one.
const char* keep(const std::string& text) { return directory_texts.get().insert(text).first->c_str(); }

// What is at the path (links followed); none for a null or empty path.
piq::platform::PathKind kind_of(const char* path) { return piq::platform::path_kind(path); }

}  // namespace

extern "C" {

const char* PIQ_get_current_directory(void)
{
    return piq::guarded("PIQ_get_current_directory", nullptr, [&]() -> const char* {
        piq::Result<std::string> cwd = piq::platform::current_directory();
        if (!cwd || cwd->empty()) {
            piq::set_error("cannot read the working directory: " + cwd.why().text());
            return nullptr;
        }
        return keep(*cwd);
    });
}

const char* PIQ_get_temporary_directory(void)
{
    return piq::guarded("PIQ_get_temporary_directory", nullptr, [&]() -> const char* {
        return keep(piq::platform::temporary_directory());
    });
}

const char* PIQ_get_home_directory(void)
{
    return piq::guarded("PIQ_get_home_directory", nullptr, [&]() -> const char* {
        if (std::optional<std::string> home = piq::platform::home_directory()) return keep(*home);
        piq::set_error("cannot find the home directory: HOME is not set and the user has no password entry");
        return nullptr;
    });
}

int PIQ_path_exists(const char* path)
{
    return piq::guarded("PIQ_path_exists", 0, [&]() -> int {
        return kind_of(path) != piq::platform::PathKind::none ? 1 : 0;
    });
}

int PIQ_path_is_a_file(const char* path)
{
    return piq::guarded("PIQ_path_is_a_file", 0, [&]() -> int {
        return kind_of(path) == piq::platform::PathKind::file ? 1 : 0;
    });
}

int PIQ_path_is_a_directory(const char* path)
{
    return piq::guarded("PIQ_path_is_a_directory", 0, [&]() -> int {
        return kind_of(path) == piq::platform::PathKind::directory ? 1 : 0;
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
