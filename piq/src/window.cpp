// The window: creation, presentation, size and screen modes, saved screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state.hpp"

namespace piq {

namespace {

Uint32 video_flags(bool full_screen) { return SDL_SWSURFACE | (full_screen ? SDL_FULLSCREEN : 0); }

// Sets the video mode and clears the new back buffer (SDL does not).
SDL_Surface* set_mode(int width, int height, bool full_screen)
{
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 32, video_flags(full_screen));
    if (screen) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    return screen;
}

}  // namespace

}  // namespace piq

using piq::state;

extern "C" {

void PIQ_create_window(const char* title, const char* icon_title, int width, int height)
{
    piq::State& s = state();
    // SDL 1.2 keeps a row's length in 16 bits: 16383 pixels of 4 bytes fit.
    if (width <= 0 || height <= 0 || width > 16383 || height > 16383) {
        std::fprintf(stderr, "PIQ: cannot open a window of %d x %d pixels\n", width, height);
        std::exit(1);
    }
    if (!piq::ensure_video()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "PIQ: cannot open a window: %s\n",
                     display && *display ? SDL_GetError() : "no display (DISPLAY is not set)");
        std::exit(1);
    }
    s.title = title ? title : "";
    s.icon_title = icon_title ? icon_title : "";
    SDL_WM_SetCaption(s.title.c_str(), s.icon_title.c_str());
    s.full_screen = false;
    s.screen = piq::set_mode(width, height, false);
    if (!s.screen) {
        std::fprintf(stderr, "PIQ: cannot open a window of %d x %d pixels: %s\n", width, height,
                     SDL_GetError());
        std::exit(1);
    }
}

void PIQ_free_window(void)
{
    piq::State& s = state();
    if (!s.screen) return;
    s.screen = nullptr;
    s.saved_screen.reset();
    s.events.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PIQ_actualise_window(void)
{
    piq::State& s = state();
    if (!s.screen) return;
    SDL_Flip(s.screen);
    piq::pump_events();
}

int PIQ_get_window_width(void) { return state().screen ? state().screen->w : 0; }

int PIQ_get_window_height(void) { return state().screen ? state().screen->h : 0; }

}  // extern "C"
