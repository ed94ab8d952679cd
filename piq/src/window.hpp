// The window family: SDL's video, the window and its back buffer, the screen
// modes and the saved copy of the back buffer.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "core.hpp"
#include "damage.hpp"
#include "draw.hpp"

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
};

// The window family's state, made on first use.
Window& current();

// The back buffer, or null when there is no window (what every drawing
// call asks first).
SDL_Surface* screen();

// Brings SDL's video up and the event filter with it; false, with the
// reason kept, when that fails.
bool start_video();

// Sets the video mode and clears the new back buffer (SDL does not).
SDL_Surface* set_mode(int width, int height, bool full_screen);

// Records that a rectangle of the back buffer changed (the drawing layer
// calls it for everything it draws).
void changed(const Rect& r);

// Shows the back buffer: the rectangles that changed since the last
// present, or all of it when most of it changed.
void present();

// SDL 1.2 keeps a row's length in 16 bits: 16383 pixels of 4 bytes fit.
constexpr int max_side = 16383;

}  // namespace piq::window
