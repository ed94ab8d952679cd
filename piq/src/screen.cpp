// Screen modes (window or full screen), the window's size, and the saved
// copy of the back buffer.
#include <algorithm>
#include <cstring>
#include <string>

#include "state.hpp"

namespace piq {

namespace {

// Beyond this SDL 1.2's 16-bit pitch overflows for 32-bit pixels.
constexpr int max_side = 16383;

// Sets the video mode and clears the new back buffer (SDL does not).
SDL_Surface* try_mode(int width, int height, bool full_screen)
{
    Uint32 flags = SDL_SWSURFACE | (full_screen ? SDL_FULLSCREEN : 0);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, 32, flags);
    if (screen) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    return screen;
}

// Puts the window in that size and mode. A full screen that the display
// cannot give becomes a window of that size; when even that fails the
// previous size and mode come back. The program always keeps a window.
void apply_mode(int width, int height, bool full_screen)
{
    State& s = state();
    if (!s.screen) return;
    const int old_width = s.screen->w, old_height = s.screen->h;
    const bool old_full_screen = s.full_screen;
    std::string why;

    SDL_Surface* screen = try_mode(width, height, full_screen);
    if (!screen && full_screen) {
        why = std::string("full screen at ") + std::to_string(width) + " x " +
              std::to_string(height) + " refused (" + SDL_GetError() + "), staying in a window";
        full_screen = false;
        screen = try_mode(width, height, false);
    }
    if (!screen) {
        why = std::string("cannot change the window to ") + std::to_string(width) + " x " +
              std::to_string(height) + ": " + SDL_GetError();
        full_screen = old_full_screen;
        screen = try_mode(old_width, old_height, old_full_screen);
        if (!screen) {
            full_screen = false;
            screen = try_mode(old_width, old_height, false);
        }
    }
    s.screen = screen ? screen : SDL_GetVideoSurface();
    s.full_screen = s.screen && full_screen;
    // Some drivers forget the titles when the window is made anew.
    SDL_WM_SetCaption(s.title.c_str(), s.icon_title.c_str());
    if (!why.empty()) set_error(why);
    pump_events();
}

bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel &&
           a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask &&
           a->Amask == b->Amask;
}

// Copies the top-left width x height pixels of from into to, both in the
// same pixel format and at least that large.
void copy_pixels(SDL_Surface* from, SDL_Surface* to, int width, int height)
{
    const bool lock_from = SDL_MUSTLOCK(from), lock_to = SDL_MUSTLOCK(to);
    if (lock_from && SDL_LockSurface(from) != 0) return;
    if (lock_to && SDL_LockSurface(to) != 0) {
        if (lock_from) SDL_UnlockSurface(from);
        return;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(width) * from->format->BytesPerPixel;
    const auto* src = static_cast<const Uint8*>(from->pixels);
    auto* dst = static_cast<Uint8*>(to->pixels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(dst + static_cast<std::size_t>(y) * to->pitch,
                    src + static_cast<std::size_t>(y) * from->pitch, row_bytes);
    }
    if (lock_to) SDL_UnlockSurface(to);
    if (lock_from) SDL_UnlockSurface(from);
}

}  // namespace

}  // namespace piq

using piq::state;

extern "C" {

void PIQ_change_window_size(int width, int height)
{
    piq::State& s = state();
    if (!s.screen) return;
    if (width <= 0 || height <= 0 || width > piq::max_side || height > piq::max_side) {
        piq::set_error("cannot give the window a size of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
        return;
    }
    piq::apply_mode(width, height, s.full_screen);
}

void PIQ_enable_full_screen(void)
{
    piq::State& s = state();
    if (!s.screen || s.full_screen) return;
    piq::apply_mode(s.screen->w, s.screen->h, true);
}

void PIQ_disable_full_screen(void)
{
    piq::State& s = state();
    if (!s.screen || !s.full_screen) return;
    piq::apply_mode(s.screen->w, s.screen->h, false);
}

int PIQ_is_full_screen(void)
{
    const piq::State& s = state();
    return s.screen && s.full_screen ? 1 : 0;
}

void PIQ_save_screen(void)
{
    piq::State& s = state();
    if (!s.screen) return;
    SDL_Surface* screen = s.screen;
    const SDL_PixelFormat* f = screen->format;
    // Reuse the copy when it already has the right size and format: programs
    // save after every full redraw.
    if (!s.saved_screen || s.saved_screen->w != screen->w || s.saved_screen->h != screen->h ||
        !piq::same_format(s.saved_screen->format, f)) {
        s.saved_screen.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h,
                                                  f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                                  f->Amask));
        if (!s.saved_screen) {
            piq::set_error(std::string("cannot keep a copy of the screen: ") + SDL_GetError());
            return;
        }
    }
    piq::copy_pixels(screen, s.saved_screen.get(), screen->w, screen->h);
}

void PIQ_load_screen(void)
{
    piq::State& s = state();
    SDL_Surface* saved = s.saved_screen.get();
    if (!s.screen || !saved) return;
    // After a size change only the part that fits both comes back, from the
    // top-left corner.
    const int width = std::min(saved->w, s.screen->w);
    const int height = std::min(saved->h, s.screen->h);
    if (piq::same_format(saved->format, s.screen->format)) {
        piq::copy_pixels(saved, s.screen, width, height);
        return;
    }
    SDL_Rect part{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
    SDL_Rect at{0, 0, 0, 0};
    SDL_BlitSurface(saved, &part, s.screen, &at);
}

}  // extern "C"
