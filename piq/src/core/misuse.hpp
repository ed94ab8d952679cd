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

// The texts of the window's misuses; whether the window is open, and when
// to say so, is the window's (window::need, window::entering_wait).
// A call that needed the window and found none: before any window was
// made, or after the program freed its window (freed). Returns false.
bool window_missing(const char* function, const char* consequence, bool freed);
// A wait with a window drawn into but never shown.
void never_shown(const char* function);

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
