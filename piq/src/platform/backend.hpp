// What differs between the two SDL 1.2 implementations the library runs on:
// the classic SDL 1.2, and sdl12-compat (SDL 1.2's API over SDL 2). The
// library decides each difference here, so that programs see the same thing
// on both: the video driver, the icon title, key values, full screen.
#pragma once

#include <SDL/SDL.h>

#include <string>

namespace piq::backend {

// Whether SDL 1.2 is sdl12-compat, with SDL 2 underneath (its versions
// count from 1.2.50).
bool over_sdl2();

// Chooses the video driver before SDL's video starts: X11 where there is an
// X display, Wayland where there is only a Wayland display (sdl12-compat
// only), SDL's default elsewhere, or what the user chose in SDL_VIDEODRIVER.
// Returns why no window can be opened when that is already known (a Wayland
// display only, with the classic SDL 1.2), or an empty text.
std::string choose_video_driver();

// After SDL's video started: why the driver it chose cannot show a window
// (the text-art drivers, which draw on the terminal), or an empty text.
std::string refuse_video_driver();

// The one line that says there is no display to open a window on.
const char* no_display_reason();

// Gives the window its icon title where SDL does not (SDL 2 has none):
// WM_ICON_NAME and _NET_WM_ICON_NAME on the X11 window. Called as soon as a
// window exists, after each video mode.
void set_icon_title(const std::string& utf8);

// Makes a key event say what the classic SDL 1.2 says: a modifier key's own
// press or release does not carry its own modifier bit, and Ctrl with a
// letter gives the letter's control code (Ctrl+A: 1).
void normalise_key(SDL_keysym& key);

// Whether a picture of this size can be shown full screen: whether it fits
// in the largest full-screen mode that SDL lists.
bool fits_full_screen(int width, int height);

// Once a full-screen mode is set: makes the whole picture visible. Under
// sdl12-compat without a window manager, SDL 2 keeps its window where it
// was and draws the scaled picture for a screen-sized one, so that only a
// part shows: the window is moved over the whole screen.
void show_whole_full_screen();

}  // namespace piq::backend
