// Telling a learner, in one line on standard error, that a call was misused
// and what to do about it.
//
// Each kind of misuse is told the first time it happens in a given
// function: a loop that repeats the mistake gets one line, not thousands.
// The line starts with "PIQ: ". PIQ_QUIET (set and not "0") silences them;
// the text is kept for PIQ_get_last_error in any case. The texts come from
// the table of messages (messages.inc), in French under a French locale.
#pragma once

#include <string>

namespace piq::handles {
enum class Kind;
}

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
    failed_load,       // the null handle of a failed load, used
    audio_closed,      // a sound or music loaded or played without the audio open
    own_main,          // the program's own main skipped the start-up layer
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

// A load that gave null: remembered with its reason (the last file refusal
// of the core), to be told where that null is first used.
void load_failed(handles::Kind kind, const char* loader, const char* path);

// A null handle of that kind reached `function` (which did nothing, the
// consequence): when it is what a failed load gave, tells that load's
// reason, once for each failed load, with the nearest existing file when
// one is close to its path.
void null_handle(handles::Kind kind, const char* function, const char* consequence);

// A sound or a music loaded (of path), or played (null path), while the
// audio is not open: `ever_opened` tells PIQ_init_audio never called from
// an audio that PIQ_free_audio closed.
void audio_not_open(const char* function, const char* path, bool ever_opened, const char* consequence);

// The library started without its start-up layer (the program has a main of
// its own): tells the fix once.
void started_without_startup_layer();

// The path nearest to `path` that exists, found by correcting each part of
// it in turn to the closest name in its folder (a few letters apart); ""
// when the path exists or nothing close does.
std::string nearest_existing(const std::string& path);

// Forgets which misuses were told already and the failed loads (for the
// tests).
void forget_reported();

}  // namespace piq::misuse
