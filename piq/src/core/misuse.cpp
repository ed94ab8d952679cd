// The one-line messages about misused calls.
#include "core/misuse.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "core/core.hpp"

namespace piq::misuse {
namespace {

// Plain data that lives as long as the process, whatever the order of the
// shutdown and of the static destructors: a program may misuse a call from
// anywhere, even from its exit function.
struct State {
    std::set<std::pair<Kind, std::string>> told;
    int quiet = -1;  // PIQ_QUIET, read once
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
        report(Kind::no_window_yet, function,
               std::string(function) + " was called before PIQ_create_window: " + consequence +
                   ". Create the window first.");
    else
        report(Kind::window_freed, function,
               std::string(function) + " was called after PIQ_free_window: " + consequence +
                   ". Call it before freeing the window, or create a new one.");
    return false;
}

void never_shown(const char* function)
{
    report(Kind::never_shown, function,
           std::string(function) +
               " waits, but what was drawn into the window was never shown: the window stays black. "
               "Call PIQ_actualise_window after drawing.");
}

bool need_text(const char* function, const char* what, const char* text, const char* consequence)
{
    if (text) return true;
    report(Kind::null_text, function,
           std::string(function) + " was given a null " + what + ": " + consequence + ". Pass the " + what +
               " in double quotes, or a char array that holds it.");
    return false;
}

bool need_points(const char* function, const int* xs, const int* ys, int n)
{
    if (!xs || !ys)
        report(Kind::ignored_argument, function,
               std::string(function) +
                   " was given a null array of points: nothing was drawn. Give two arrays of n coordinates.");
    else if (n < 3)
        report(Kind::ignored_argument, function,
               std::string(function) + " was given " + std::to_string(n) + (n == 1 ? " point" : " points") +
                   ": nothing was drawn. Give at least 3 points.");
    else
        return true;
    return false;
}

bool need_index(const char* function, const char* what, int index, int count, const char* consequence)
{
    if (index >= 0 && index < count) return true;
    const std::string range = count > 0 ? std::string(", but the animation's ") + what + "s go from 0 to " +
                                              std::to_string(count - 1)
                                        : std::string(", but the animation has no ") + what;
    report(Kind::ignored_argument, function,
           std::string(function) + " was given " + what + " " + std::to_string(index) + range + ": " + consequence +
               ". Give a " + what + " of the animation.");
    return false;
}

void forget_reported()
{
    state().told.clear();
    state().quiet = -1;
}

}  // namespace piq::misuse
