// The browser (emscripten): one canvas, no X11, and an SDL that behaves as
// the classic SDL 1.2 once web/port/ has settled its differences (keys,
// event filter, surfaces). Files and system texts come from posix.cpp,
// over emscripten's POSIX emulation.
#include <emscripten.h>

#include <algorithm>

#include "platform/platform.hpp"

namespace piq::platform {

Sdl underneath() { return Sdl::classic; }

// The page's module has no file of its own to read from.
SDL_RWops* open_carried(const unsigned char*, std::size_t) { return nullptr; }

const char* no_display_reason() { return "no display (DISPLAY is not set)"; }

Reason start_video()
{
    // The canvas is the only display; what the emulation says while it
    // starts stays off the console, as SDL's own choice on the desktop.
    int quiet = silence_stderr();
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    restore_stderr(quiet);
    if (started != 0) return no_display_reason();
    return {};
}

void normalise_key(SDL_keysym&) {}  // the port gives the classic key values

bool user_motion(const SDL_MouseMotionEvent&) { return true; }  // the page's own events

void set_icon_title(const std::string&) {}  // a page has no icon title

bool replays_held_modifier(const SDL_Event&) { return false; }  // the page sends each key once
void events_pumped() {}

bool fits_full_screen(int, int) { return true; }  // the canvas takes any size

void show_whole_full_screen() {}

void wait_for_display_input(int ms)
{
    // A sleep hands control back to the browser (Asyncify), which delivers
    // the input meanwhile.
    if (ms > 0) piq_web_sleep(static_cast<unsigned>(std::min(ms, 5)));
}

bool new_size_needs_new_video() { return false; }  // the canvas takes any size

bool wav_music_needs_stereo() { return false; }  // the port's mixer converts any

bool video_stop_frees_surface_formats() { return false; }  // the port's surfaces own their formats

// Freed, not closed: closing the emulation's reader made from memory kept
// the music from ending.
void free_reader(SDL_RWops* reader) { SDL_FreeRW(reader); }

}  // namespace piq::platform
