// The window family: SDL's video, the window and its back buffer, the screen
// modes and the saved copy of the back buffer.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "core/core.hpp"
#include "pure/limits.hpp"
#include "pure/damage.hpp"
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

// What a point written directly into the back buffer needs, kept in one
// place that the drawing layer reads without following pointers: set with
// the back buffer (set_screen), cleared with the window's state.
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
}  // namespace detail

// Makes s (null: none) the window's back buffer.
void set_screen(Window& w, SDL_Surface* s);

// The window family's state, made on first use.
inline Window& current() { return detail::family.get(); }

// The back buffer, or null when there is no window (what every drawing
// call asks first).
inline SDL_Surface* screen()
{
    const Window* w = detail::family.if_started();
    return w ? w->screen : nullptr;
}

// Brings SDL's video up and the event filter with it, on the driver the
// library chooses (backend.hpp); false, with the reason in *why and kept as
// the last error, when no window can be opened.
bool start_video(std::string* why);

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
