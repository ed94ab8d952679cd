// Screen modes (window or full screen), the window's size, and the saved
// copy of the back buffer.
#include <algorithm>
#include <cstring>
#include <string>

#include "events/events.hpp"
#include "window/window.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"

namespace piq::window {

namespace {

// Puts the window in that size and mode. A full screen that the display
// cannot give becomes a window of that size; when even that fails the
// previous size and mode come back. The program always keeps a window.
void apply_mode(int width, int height, bool full_screen)
{
    Window& w = current();
    if (!w.screen) return;
    const int old_width = w.screen->w, old_height = w.screen->h;
    const bool old_full_screen = w.full_screen;
    std::string why;

    SDL_Surface* s = set_mode(width, height, full_screen);
    if (!s && full_screen) {
        why = std::string("full screen at ") + std::to_string(width) + " x " +
              std::to_string(height) + " refused (" + SDL_GetError() + "), staying in a window";
        full_screen = false;
        s = set_mode(width, height, false);
    }
    if (!s) {
        why = std::string("cannot change the window to ") + std::to_string(width) + " x " +
              std::to_string(height) + ": " + SDL_GetError();
        full_screen = old_full_screen;
        s = set_mode(old_width, old_height, old_full_screen);
        if (!s) {
            full_screen = false;
            s = set_mode(old_width, old_height, false);
        }
    }
    set_screen(w, s ? s : SDL_GetVideoSurface());
    w.full_screen = w.screen && full_screen;
    // Some drivers forget the titles when the window is made anew.
    SDL_WM_SetCaption(w.title.c_str(), w.icon_title.c_str());
    if (!why.empty()) set_error(why);
    events::pump();
}

bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel &&
           a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask &&
           a->Amask == b->Amask;
}

// Copies the pixels of the rectangle from one surface into the same place
// of the other, both in the same pixel format and holding the rectangle.
void copy_pixels(SDL_Surface* from, SDL_Surface* to, const Rect& r)
{
    if (r.empty()) return;
    const bool lock_from = SDL_MUSTLOCK(from), lock_to = SDL_MUSTLOCK(to);
    if (lock_from && SDL_LockSurface(from) != 0) return;
    if (lock_to && SDL_LockSurface(to) != 0) {
        if (lock_from) SDL_UnlockSurface(from);
        return;
    }
    const std::size_t bpp = from->format->BytesPerPixel;
    const std::size_t row_bytes = static_cast<std::size_t>(r.x1 - r.x0) * bpp;
    const auto* src = static_cast<const Uint8*>(from->pixels) + static_cast<std::size_t>(r.x0) * bpp;
    auto* dst = static_cast<Uint8*>(to->pixels) + static_cast<std::size_t>(r.x0) * bpp;
    for (int y = r.y0; y < r.y1; ++y) {
        std::memcpy(dst + static_cast<std::size_t>(y) * to->pitch, src + static_cast<std::size_t>(y) * from->pitch,
                    row_bytes);
    }
    if (lock_to) SDL_UnlockSurface(to);
    if (lock_from) SDL_UnlockSurface(from);
}

}  // namespace

}  // namespace piq::window

extern "C" {

void PIQ_change_window_size(int width, int height)
{
    piq::guarded("PIQ_change_window_size", [&] {
        if (!piq::window::need("PIQ_change_window_size", "nothing changed")) return;
        if (width <= 0 || height <= 0 || width > piq::window::max_side || height > piq::window::max_side) {
            piq::set_error("cannot give the window a size of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
            return;
        }
        piq::window::apply_mode(width, height, piq::window::current().full_screen);
    });
}

void PIQ_enable_full_screen(void)
{
    piq::guarded("PIQ_enable_full_screen", [&] {
        if (!piq::window::need("PIQ_enable_full_screen", "nothing changed")) return;
        SDL_Surface* s = piq::window::screen();
        if (!s || piq::window::current().full_screen) return;
        piq::window::apply_mode(s->w, s->h, true);
    });
}

void PIQ_disable_full_screen(void)
{
    piq::guarded("PIQ_disable_full_screen", [&] {
        if (!piq::window::need("PIQ_disable_full_screen", "nothing changed")) return;
        SDL_Surface* s = piq::window::screen();
        if (!s || !piq::window::current().full_screen) return;
        piq::window::apply_mode(s->w, s->h, false);
    });
}

int PIQ_is_full_screen(void)
{
    return piq::guarded("PIQ_is_full_screen", 0, [&]() -> int {
        return piq::window::screen() && piq::window::current().full_screen ? 1 : 0;
    });
}

void PIQ_save_screen(void)
{
    piq::guarded("PIQ_save_screen", [&] {
        if (!piq::window::need("PIQ_save_screen", "nothing was saved")) return;
        SDL_Surface* screen = piq::window::screen();
        if (!screen) return;
        piq::SurfacePtr& saved = piq::window::current().saved_screen;
        const SDL_PixelFormat* f = screen->format;
        // Reuse the copy when it already has the right size and format: programs
        // save after every full redraw.
        if (!saved || saved->w != screen->w || saved->h != screen->h || !piq::window::same_format(saved->format, f)) {
            saved.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel, f->Rmask,
                                             f->Gmask, f->Bmask, f->Amask));
            if (!saved) {
                piq::set_error(std::string("cannot keep a copy of the screen: ") + SDL_GetError());
                return;
            }
        }
        piq::window::copy_pixels(screen, saved.get(), {0, 0, screen->w, screen->h});
        // The buffer is the saved picture now.
        piq::window::current().since_save.reset(screen->w, screen->h);
        piq::window::detail::refresh_points();
    });
}

void PIQ_load_screen(void)
{
    piq::guarded("PIQ_load_screen", [&] {
        if (!piq::window::drawing("PIQ_load_screen")) return;
        SDL_Surface* screen = piq::window::screen();
        if (!screen) return;
        piq::window::Window& w = piq::window::current();
        SDL_Surface* saved = w.saved_screen.get();
        if (!saved) return;
        const bool same = piq::window::same_format(saved->format, screen->format);
        if (same && saved->w == screen->w && saved->h == screen->h && !w.since_save.all()) {
            // Only what was drawn since the save can differ from it: that comes
            // back, and is what the next present shows.
            for (const piq::Rect& r : w.since_save.rects()) {
                piq::window::copy_pixels(saved, screen, r);
                w.unshown.add(r);
            }
            w.since_save.clear();
            return;
        }
        // After a size change only the part that fits both comes back, from the
        // top-left corner.
        const int width = std::min(saved->w, screen->w);
        const int height = std::min(saved->h, screen->h);
        if (same) {
            piq::window::copy_pixels(saved, screen, {0, 0, width, height});
        } else {
            SDL_Rect part{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
            SDL_Rect at{0, 0, 0, 0};
            SDL_BlitSurface(saved, &part, screen, &at);
        }
        w.unshown.add_all();
        if (width == screen->w && height == screen->h && same) w.since_save.clear();
        piq::window::detail::refresh_points();
    });
}

}  // extern "C"
