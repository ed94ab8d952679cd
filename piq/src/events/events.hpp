// The events family: the one pump that takes SDL's events, the library's
// queue, the window-close rule and the exit callback.
//
// SDL's events are taken by an event filter as SDL produces them, so that
// SDL's own small queue never fills and drops the window close; key and
// mouse events are offered first to the router registered (the input boxes
// register theirs, as SDL's event filters are registered), and what it
// leaves, with the answers it gives, joins the queue in the program's
// terms. A window expose is handed to the handler registered (the window's
// present). This module knows none of the modules that register.
#pragma once

#include <SDL/SDL.h>

#include <chrono>
#include <cstddef>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>

#include "piq.h"

namespace piq::events {

// One event of the library's queue, as PIQ_get_event hands it out.
struct Event {
    PIQ_Event kind = PIQ_NONE;
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    PIQ_Keyboard_modifier mod = PIQ_KEYBOARD_KMOD_NONE;
    int unicode = 0;
    PIQ_Button_state state = PIQ_RELEASED;  // keys and mouse buttons
    int x = 0, y = 0;                       // mouse events
    PIQ_Mouse_button button = PIQ_BUTTON_LEFT;
    PIQ_Input_box box = nullptr;  // input-box events
    std::string text;             // input-box events
};

// What a router gives back for an event: whether it took it (the program
// must not see it), and an answer for the queue (an input box validated).
struct Answer {
    PIQ_Input_box box = nullptr;
    std::string text;
};
struct Route {
    bool taken = false;
    std::optional<Answer> answer;
};
using Router = Route (*)(const SDL_Event& event);

// Registers the router that key and mouse events are offered to first
// (null: none); it must not call into this module.
void set_router(Router router);

// Registers what serves a window expose (null: nothing): called from the
// pump, it must not call into this module.
void on_expose(void (*handler)());

// When the queue is full the oldest key or mouse event goes; the close is
// a flag, never queued, so it is never lost.
constexpr std::size_t max_events = 4096;

// The queue, oldest first.
std::deque<Event>& queue();

// Adds an event at the end of the queue, dropping the oldest key or mouse
// event when the queue is full.
void push(Event event);

// Turns one of SDL's key or mouse events into the library's terms: the
// router may take it, else it joins the queue. Other kinds are ignored.
void take(const SDL_Event& event);

// Moves what SDL has produced into the queue and handles a window close:
// calls the exit function once, or shuts the library down and ends the
// program with status 0. Every call that presents, waits or reads input
// calls it. True when a close was handled by the exit function during this
// call (waits then return).
bool pump();

// Blocks until input may have arrived from the display or ms milliseconds
// have passed (at most a few milliseconds at a time); never spins.
void block_for_input(int ms);

// The one wait loop, behind the waits, the modal input box and the frame
// pacing: pumps, then asks step(closed), closed telling whether a close was
// handled by the exit function during that pump; step says whether to stop,
// to pump again at once, or to block for input (until the next input, at
// most a second, and never past until). True when step stopped the wait,
// false when until came first.
enum class Next { stop, again, block };
using Clock = std::chrono::steady_clock;
template <class Step>
bool wait(const Clock::time_point* until, Step&& step)
{
    for (;;) {
        Next next = step(pump());
        if (next == Next::stop) return true;
        if (next == Next::again) continue;
        int ms = 1000;
        if (until) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
            if (left <= 0) return false;
            ms = static_cast<int>(std::min<long long>(left, ms));
        }
        block_for_input(ms);
    }
}

// Installs the event filter (when SDL's video starts).
void attach();

// Drops every queued event (when the window goes).
void drop_all();

// Drops the answers of a box that goes.
void drop_answers_of(PIQ_Input_box box);

}  // namespace piq::events
