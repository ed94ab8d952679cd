// The events family: the one pump that takes SDL's events, the library's
// queue, the window-close rule and the exit callback.
//
// SDL's events are taken by an event filter as SDL produces them, so that
// SDL's own small queue never fills and drops the window close; key and
// mouse events are offered to the input boxes first (input_box::route),
// and what the boxes leave, with the boxes' answers, joins the queue in the
// program's terms. Nothing calls back into this module from there.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <deque>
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

// When the queue is full the oldest key or mouse event goes; the close is
// a flag, never queued, so it is never lost.
constexpr std::size_t max_events = 4096;

// The queue, oldest first.
std::deque<Event>& queue();

// Adds an event at the end of the queue, dropping the oldest key or mouse
// event when the queue is full.
void push(Event event);

// Turns one of SDL's key or mouse events into the library's terms: an input
// box may take it, else it joins the queue. Other kinds are ignored.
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

// Installs the event filter (when SDL's video starts).
void attach();

// Drops every queued event (when the window goes).
void drop_all();

// Drops the answers of a box that goes.
void drop_answers_of(PIQ_Input_box box);

}  // namespace piq::events
