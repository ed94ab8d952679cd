// The one-line messages about misused calls.
#include "core/misuse.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "core/core.hpp"
#include "core/handles.hpp"
#include "core/messages.hpp"
#include "pure/utf8_path.hpp"

namespace piq::misuse {
namespace {

// Plain data that lives as long as the process, whatever the order of the
// shutdown and of the static destructors: a program may misuse a call from
// anywhere, even from its exit function.
// A load that gave null, until its null is used.
struct FailedLoad {
    std::string loader, path, what, directory;
    bool told = false;
};

struct State {
    std::set<std::pair<Kind, std::string>> told;
    std::map<handles::Kind, FailedLoad> failed_loads;  // the last one of each kind
    std::string told_load;  // the path of a load told as it failed
    int quiet = -1;         // PIQ_QUIET, read once
};

State& state()
{
    static State* s = new State;
    return *s;
}

bool quiet()
{
    State& s = state();
    if (s.quiet < 0) {
        const char* value = std::getenv("PIQ_QUIET");
        s.quiet = value && *value && std::strcmp(value, "0") != 0;
    }
    return s.quiet == 1;
}

using messages::Id;
using messages::fragment;
using messages::text;

// Edit distance of two names, letters compared without their case.
std::size_t distance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

}  // namespace

void report(Kind kind, const char* function, const std::string& text)
{
    set_error(text);
    if (!state().told.emplace(kind, function).second || quiet()) return;
    std::fprintf(stderr, "PIQ: %s\n", text.c_str());
    std::fflush(stderr);
}

bool window_missing(const char* function, const char* consequence, bool freed)
{
    if (!freed)
        report(Kind::no_window_yet, function, text(Id::no_window_yet, {function, fragment(consequence)}));
    else
        report(Kind::window_freed, function, text(Id::window_freed, {function, fragment(consequence)}));
    return false;
}

void never_shown(const char* function)
{
    report(Kind::never_shown, function, text(Id::never_shown, {function}));
}

bool need_text(const char* function, const char* what, const char* text, const char* consequence)
{
    if (text) return true;
    report(Kind::null_text, function,
           messages::text(Id::null_text, {function, fragment(what), fragment(consequence)}));
    return false;
}

bool need_points(const char* function, const int* xs, const int* ys, int n)
{
    if (!xs || !ys)
        report(Kind::ignored_argument, function, text(Id::null_points, {function}));
    else if (n < 3)
        // One point, and in French none either, is singular.
        report(Kind::ignored_argument, function,
               text(n == 1 || (n == 0 && messages::french()) ? Id::one_point : Id::few_points,
                    {function, std::to_string(n)}));
    else
        return true;
    return false;
}

bool need_index(const char* function, const char* what, int index, int count, const char* consequence)
{
    if (index >= 0 && index < count) return true;
    const bool layer = std::strcmp(what, "layer") == 0;
    if (count > 0)
        report(Kind::ignored_argument, function,
               text(layer ? Id::layer_out_of_range : Id::channel_out_of_range,
                    {function, std::to_string(index), std::to_string(count - 1), fragment(consequence)}));
    else
        report(Kind::ignored_argument, function,
               text(layer ? Id::no_layer : Id::no_channel, {function, std::to_string(index), fragment(consequence)}));
    return false;
}

void load_failed(handles::Kind kind, const char* loader, const char* path)
{
    const FileFailure& f = last_file_failure();
    // Only a refusal of this very file (not one refused before its file was
    // looked at, nor an older one of the same path).
    if (!path || f.path != path ||
        last_error() != f.path + ": " + f.what + " (working directory: " + f.directory + ")")
        return;
    state().failed_loads[kind] = FailedLoad{loader, f.path, f.what, f.directory, state().told_load == f.path};
    state().told_load.clear();
}

void null_handle(handles::Kind kind, const char* function, const char* consequence)
{
    auto it = state().failed_loads.find(kind);
    if (it == state().failed_loads.end() || it->second.told) return;
    FailedLoad& load = it->second;
    load.told = true;
    const std::string near = nearest_existing(load.path);
    const std::string why = messages::reason(load.what);
    // Told once for each failed load, whichever call meets its null.
    const std::string key = std::string(function) + "\n" + load.path;
    if (near.empty())
        report(Kind::failed_load, key.c_str(),
               text(Id::null_from_failed_load,
                    {function, load.loader, load.path, why, load.directory, fragment(consequence)}));
    else
        report(Kind::failed_load, key.c_str(),
               text(Id::null_from_failed_load_near,
                    {function, load.loader, load.path, why, load.directory, fragment(consequence), near}));
}

void audio_not_open(const char* function, const char* path, bool ever_opened, const char* consequence)
{
    // The load's null is told here, not again where it is used; its reason
    // stays the last error (it names the file).
    if (path) state().told_load = path;
    const std::string kept = last_error();
    if (ever_opened)
        report(Kind::audio_closed, function, text(Id::audio_closed, {function, fragment(consequence)}));
    else
        report(Kind::audio_closed, function, text(Id::audio_not_started, {function}));
    if (path) set_error(kept);
}

void started_without_startup_layer() { report(Kind::own_main, "", text(Id::own_main)); }

std::string nearest_existing(const std::string& path)
{
    namespace fs = std::filesystem;
    // Windows also takes '\\' between the parts, and a drive before them.
    constexpr bool backslashes = fs::path::preferred_separator == '\\';
    const auto separator = [](char c) { return c == '/' || (backslashes && c == '\\'); };
    std::error_code ec;
    try {
        if (path.empty() || fs::exists(path_of(path), ec)) return "";
        // The root as written ("/", "C:/", "C:"), kept; the parts after it
        // are corrected one by one, their separators kept as written.
        const std::size_t root = std::min(path.size(), path_of(path).root_path().u8string().size());
        std::string out = path.substr(0, root);  // the path corrected so far, as written
        fs::path where = root == 0 ? fs::path(".") : path_of(out);
        std::size_t start = root;
        bool changed = false;
        while (start <= path.size()) {
            const std::size_t end =
                static_cast<std::size_t>(std::find_if(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(),
                                                      separator) - path.begin());
            std::string part = path.substr(start, end - start);
            const bool last = end == path.size();
            if (!part.empty() && part != "." && part != ".." && !fs::exists(where / path_of(part), ec)) {
                // The closest name of the folder, a few letters apart.
                const std::size_t limit = part.size() <= 4 ? 1 : std::max<std::size_t>(2, part.size() / 4);
                std::string best;
                std::size_t best_distance = limit + 1;
                for (const fs::directory_entry& e : fs::directory_iterator(where, ec)) {
                    const std::string name = text_of(e.path().filename());
                    const std::size_t d = distance(part, name);
                    if (d < best_distance || (d == best_distance && name < best)) {
                        best = name;
                        best_distance = d;
                    }
                }
                if (best.empty()) return "";
                part = best;
                changed = true;
            }
            out += part;
            if (!part.empty()) where /= path_of(part);
            if (last) break;
            out += path[end];
            start = end + 1;
        }
        return changed && fs::exists(where, ec) ? out : "";
    } catch (const std::exception&) {
        // A name the system cannot convert, or a folder that cannot be read
        // through: no suggestion.
        return "";
    }
}

void forget_reported()
{
    state().told.clear();
    state().failed_loads.clear();
    state().told_load.clear();
    state().quiet = -1;
}

}  // namespace piq::misuse
