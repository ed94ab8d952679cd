// The window family: SDL's video, the window and its back buffer, the screen
// modes and the saved copy of the back buffer.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "core/core.hpp"
#include "pure/limits.hpp"
#include "pure/damage.hpp"
#include "pure/reason.hpp"
#include "surface/surface.hpp"

namespace piq::window {

struct Window {
    SDL_Surface* screen = nullptr;  // the back buffer; owned by SDL
    bool full_screen = false;
    std::string title, icon_title;
    SurfacePtr saved_screen;
    // What changed in the back buffer since the last present (what the
    // next one must show), and since the last save of the screen (what a
    // load must put back).
    Damage unshown, since_save;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();
};

namespace detail {
// The family's state; read inline by the drawing layer, which asks for the
// back buffer and records a change for every point it plots.
extern Family<Window, Stage::images> family;
void record_change(Window& w, const Rect& r);

// The back buffer, and what a point written directly into it needs, kept
// in one place that the drawing layer reads without following pointers:
// set with the back buffer (set_screen, the only writer), cleared with the
// window's state. screen() and is_open() read it.
struct Direct {
    SDL_Surface* screen = nullptr;
    const Window* window = nullptr;
    // Opaque points can be written directly: 32 bits, a byte per channel,
    // no palette, no lock.
    bool points = false;
    Uint8 rshift = 0, gshift = 0, bshift = 0;
    Uint32 amask = 0;
};
inline Direct direct;

// The window's life as the program sees it, kept for the whole process
// (a call may come from an exit function, after the shutdown). Plain
// flags, read by every drawing call.
struct Life {
    bool made = false;   // the program made a window and has not freed it
    bool freed = false;  // the program freed a window
    bool drawn = false;  // drawn into since it was made
    bool shown = false;  // likewise, shown
};
inline Life life;
bool missing(const char* function, const char* consequence);

// Sets the header's point path (piq_points) from the back buffer, its
// format, the record of changes and the window's life: live only while an
// opaque point needs nothing but its pixel. Called after each of them
// changes.
void refresh_points();
}  // namespace detail

// Makes s (null: none) the window's back buffer.
void set_screen(Window& w, SDL_Surface* s);

// The window family's state, made on first use.
inline Window& current() { return detail::family.get(); }

// The back buffer, or null when there is no window (what every drawing
// call asks first).
inline SDL_Surface* screen() { return detail::direct.screen; }

// The one way to ask whether the window is open: it has a back buffer.
inline bool is_open() { return screen() != nullptr; }

// A call that needs the window: true when it is open. Otherwise false, and
// the misuse is reported (the consequence says what the call did instead,
// such as "nothing was shown"), unless the program's window was taken by
// the library itself (its shutdown, or a mode that could not be had), which
// the program could not know of.
inline bool need(const char* function, const char* consequence)
{
    return is_open() || detail::missing(function, consequence);
}

// Something was drawn into the back buffer.
inline void drew()
{
    if (detail::life.drawn) return;
    detail::life.drawn = true;
    detail::refresh_points();
}

// A call that draws into the back buffer: need, noting the drawing (a
// note made without a window is forgotten when one is made).
inline bool drawing(const char* function)
{
    drew();
    return need(function, "nothing was drawn");
}

// A wait, which shows nothing by itself: reports a window that was drawn
// into but never shown (its picture stays black).
void entering_wait(const char* function);

// Brings SDL's video up and the event filter with it, on the driver the
// library chooses (platform.hpp); the reason, also kept as the last error,
// when no window can be opened.
Reason start_video();

// Sets the video mode, gives the window its icon title, makes a full
// screen show the whole picture, and clears the new back buffer (SDL does
// not). Null, with SDL's error set, when the mode cannot be had (a full
// screen larger than every mode of the display included).
SDL_Surface* set_mode(int width, int height, bool full_screen);

// Records that a rectangle of the back buffer changed (the drawing layer
// calls it for everything it draws).
inline void changed(const Rect& r)
{
    Window& w = current();
    // Once everything changed (a picture plotted point by point), each
    // further point costs only this test.
    if (w.unshown.all() && w.since_save.all()) return;
    detail::record_change(w, r);
}

// Shows one part of the back buffer at once (an input box being typed
// into); what it covers of the record of changes is shown.
void present_part(const Rect& r);

// Shows the back buffer: the rectangles that changed since the last
// present, or all of it when most of it changed.
void present();

using limits::max_side;  // the largest side of a window (limits.hpp)

}  // namespace piq::window
