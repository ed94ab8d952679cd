// Telling a learner, in one line on standard error, that a call was misused
// and what to do about it.
//
// Each kind of misuse is told the first time it happens in a given
// function: a loop that repeats the mistake gets one line, not thousands.
// The line starts with "PIQ: ". PIQ_QUIET (set and not "0") silences them;
// the text is kept for PIQ_get_last_error in any case.
#pragma once

#include <string>

namespace piq::misuse {

enum class Kind {
    no_window_yet,     // a call that needs the window, before PIQ_create_window
    window_freed,      // the same, after PIQ_free_window
    never_shown,       // a wait with a window drawn into but never shown
    freed_handle,      // a handle already freed
    unknown_handle,    // a value the library never gave as such a handle
    handle_in_use,     // a free that would leave another handle dangling
    null_text,         // a null text or path where one is required
    ignored_argument,  // an argument out of range, which the call ignores
};

// Reports the misuse: "PIQ: " + text on standard error the first time this
// kind happens in this function (unless silenced), and the text as the last
// error every time.
void report(Kind kind, const char* function, const std::string& text);

// The window's life, as the calls that need it see it.
void window_created();
void window_freed();

namespace detail {
// Read by every drawing call, so plain flags: a point costs a few
// nanoseconds and the check must not add to it.
inline bool window_live = false;
inline bool drawn = false;  // into the window, since it was made
inline bool shown = false;  // likewise
bool window_missing(const char* function, const char* consequence);
}  // namespace detail

// A call that needs the window: true when it exists. Otherwise the misuse is
// reported (the consequence says what the call did instead, such as
// "nothing was shown") and false.
inline bool need_window(const char* function, const char* consequence)
{
    return detail::window_live || detail::window_missing(function, consequence);
}

// Something was drawn into the back buffer.
inline void drew() { detail::drawn = true; }

// A call that draws into the back buffer: need_window, noting the drawing.
inline bool drawing(const char* function)
{
    if (!need_window(function, "nothing was drawn")) return false;
    drew();
    return true;
}

// The back buffer was shown in the window.
inline void shown() { detail::shown = true; }

// A wait, which shows nothing by itself: reports a window that was drawn
// into but never shown (its picture stays black).
void entering_wait(const char* function);

// A required text or path: true when not null, else reported.
bool need_text(const char* function, const char* what, const char* text, const char* consequence);

// The points of a polygon or a curve: true when both arrays are given and
// there are at least 3 points; otherwise reported (nothing is drawn).
bool need_points(const char* function, const int* xs, const int* ys, int n);

// A channel or a layer of an animation (what: "channel" or "layer"): true
// from 0 to count - 1, otherwise reported.
bool need_index(const char* function, const char* what, int index, int count, const char* consequence);

// Forgets which misuses were told already (for the tests).
void forget_reported();

}  // namespace piq::misuse
