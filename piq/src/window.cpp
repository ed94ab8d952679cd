// The window: SDL's video, creation, presentation and size.
#include "window.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "events.hpp"
#include "misuse.hpp"
#include "guard.hpp"

namespace piq::window {

// Released with the pictures, after the fonts and the audio: the back
// buffer itself is SDL's and goes with SDL_Quit.
Family<Window, Stage::images> detail::family;

bool start_video()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Without a display SDL 1.2 would fall back to drawing ASCII art on the
    // terminal: insist on X11 unless the user chose a driver.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        set_error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    events::attach();
    SDL_EnableUNICODE(1);
    return true;
}

SDL_Surface* set_mode(int width, int height, bool full_screen)
{
    Uint32 flags = SDL_SWSURFACE | (full_screen ? SDL_FULLSCREEN : 0);
    SDL_Surface* s = SDL_SetVideoMode(width, height, 32, flags);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        // A new buffer: all of it to show, and none of it is the saved
        // picture any more.
        Window& w = current();
        w.unshown.reset(s->w, s->h);
        w.unshown.add_all();
        w.since_save.reset(s->w, s->h);
        w.since_save.add_all();
    }
    return s;
}

void detail::record_change(Window& w, const Rect& r)
{
    w.unshown.add(r);
    w.since_save.add(r);
}

void present()
{
    Window& w = current();
    if (!w.screen) return;
    if (w.unshown.all()) {
        SDL_Flip(w.screen);
    } else if (!w.unshown.none()) {
        std::vector<SDL_Rect> rects;
        for (const Rect& r : w.unshown.rects())
            rects.push_back({static_cast<Sint16>(r.x0), static_cast<Sint16>(r.y0), static_cast<Uint16>(r.x1 - r.x0),
                             static_cast<Uint16>(r.y1 - r.y0)});
        SDL_UpdateRects(w.screen, static_cast<int>(rects.size()), rects.data());
    }
    w.unshown.clear();
}

}  // namespace piq::window

extern "C" {

void PIQ_create_window(const char* title, const char* icon_title, int width, int height)
{
    // The window is the program's first need: when memory runs out while it
    // opens, the program ends as for any other reason it cannot open.
    const bool went_on = piq::guarded("PIQ_create_window", false, [&] {
        if (width <= 0 || height <= 0 || width > piq::window::max_side || height > piq::window::max_side) {
            std::fprintf(stderr, "PIQ: cannot open a window of %d x %d pixels\n", width, height);
            std::exit(1);
        }
        if (!piq::window::start_video()) {
            // Only X11 needs DISPLAY (start_video chose it when no driver was).
            const char* display = std::getenv("DISPLAY");
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            const bool x11 = !driver || std::strcmp(driver, "x11") == 0;
            std::fprintf(stderr, "PIQ: cannot open a window: %s\n",
                         !x11 || (display && *display) ? SDL_GetError() : "no display (DISPLAY is not set)");
            std::exit(1);
        }
        piq::window::Window& w = piq::window::current();
        w.title = title ? title : "";
        w.icon_title = icon_title ? icon_title : "";
        SDL_WM_SetCaption(w.title.c_str(), w.icon_title.c_str());
        w.full_screen = false;
        w.screen = piq::window::set_mode(width, height, false);
        if (!w.screen) {
            std::fprintf(stderr, "PIQ: cannot open a window of %d x %d pixels: %s\n", width, height,
                         SDL_GetError());
            std::exit(1);
        }
        piq::misuse::window_created();
        return true;
    });
    if (!went_on) {
        std::fprintf(stderr, "PIQ: cannot open a window: out of memory\n");
        std::exit(1);
    }
}

void PIQ_free_window(void)
{
    piq::guarded("PIQ_free_window", [&] {
        if (!piq::misuse::need_window("PIQ_free_window", "nothing was freed") || !piq::window::screen()) return;
        piq::misuse::window_freed();
        piq::window::Window& w = piq::window::current();
        w.screen = nullptr;
        w.saved_screen.reset();
        piq::events::drop_all();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    });
}

void PIQ_actualise_window(void)
{
    piq::guarded("PIQ_actualise_window", [&] {
        SDL_Surface* s = piq::window::screen();
        if (!piq::misuse::need_window("PIQ_actualise_window", "nothing was shown") || !s) return;
        piq::misuse::shown();
        piq::window::present();
        piq::events::pump();
    });
}

int PIQ_get_window_width(void)
{
    return piq::guarded("PIQ_get_window_width", 0, [&]() -> int {
        SDL_Surface* s = piq::window::screen();
        return s ? s->w : 0;
    });
}

int PIQ_get_window_height(void)
{
    return piq::guarded("PIQ_get_window_height", 0, [&]() -> int {
        SDL_Surface* s = piq::window::screen();
        return s ? s->h : 0;
    });
}

}  // extern "C"
