// What the desktop SDL 1.2s (the classic one on Linux and Windows, and
// sdl12-compat) answer alike: the full-screen modes, and how a reader made
// from memory is released. The browser has its own (web.cpp).
#include "platform/platform.hpp"

namespace piq::platform {

bool fits_full_screen(int width, int height)
{
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_SWSURFACE);
    if (modes == reinterpret_cast<SDL_Rect**>(-1)) return true;  // any size
    if (!modes) return false;
    for (int i = 0; modes[i]; ++i)
        if (width <= modes[i]->w && height <= modes[i]->h) return true;
    return false;
}

// Closing is what releases a reader made from memory on every SDL 1.2
// implementation: under sdl12-compat SDL_FreeRW would free only the 1.2
// wrapper and lose SDL 2's reader inside it.
void free_reader(SDL_RWops* reader) { SDL_RWclose(reader); }

}  // namespace piq::platform
