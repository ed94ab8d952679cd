// The window: SDL's video, creation, presentation and size.
#include "window/window.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.hpp"
#include "events/events.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"

// Where the header's PIQ_draw_point writes a point in place; set only by
// refresh_points.
extern "C" {
piq_point_path piq_points = {};
}

namespace piq::window {

// Released with the pictures, after the fonts and the audio: the back
// buffer itself is SDL's and goes with SDL_Quit.
Family<Window, Stage::images> detail::family;

void detail::refresh_points()
{
    piq_points = {};
    const Direct& d = direct;
    if (!d.points || !d.window || !life.drawn) return;
    // Points outside the record of changes must be recorded, by the call.
    if (!d.window->unshown.all() || !d.window->since_save.all()) return;
    if (d.rshift != 16 || d.gshift != 8 || d.bshift != 0) return;
    // (A clip narrower than the buffer is only ever set inside a call.)
    SDL_Surface* s = d.screen;
    piq_points = {static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, static_cast<std::uint32_t>(s->w),
                  static_cast<std::uint32_t>(s->h), d.amask};
}

Reason start_video()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return {};
    if (Reason why = platform::start_video()) {
        set_error("cannot open a window: " + why.text());
        return why;
    }
    // SDL kept started until the pictures and the texts are freed, where
    // stopping its video would stop it all and free the formats the
    // surfaces still point to: its timer held meanwhile (classic SDL 1.2
    // would run a timer thread for it, so only where it is needed).
    static const int timer_key = 0;
    if (platform::video_stop_frees_surface_formats() && !SDL_WasInit(SDL_INIT_TIMER) &&
        SDL_InitSubSystem(SDL_INIT_TIMER) == 0)
        at_shutdown(Stage::data, &timer_key, [] {
            if (SDL_WasInit(SDL_INIT_TIMER)) SDL_QuitSubSystem(SDL_INIT_TIMER);
        });
    events::attach();
    // An expose asks for the whole picture again: the back buffer as it is.
    events::on_expose([] {
        Window* w = detail::family.if_started();
        if (!w || !w->screen) return;
        w->unshown.add_all();
        present();
    });
    SDL_EnableUNICODE(1);
    // At the end the window goes right after the event filter, before the
    // audio: under SDL 2 closing the audio device waits for its buffers to
    // drain (about 50 ms), and the user sees the window go at once.
    static const int video_key = 0;
    at_shutdown(Stage::input, &video_key, [] {
        if (Window* w = detail::family.if_started()) set_screen(*w, nullptr);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    });
    return {};
}

SDL_Surface* set_mode(int width, int height, bool full_screen)
{
    // One rule on both SDL 1.2 implementations: a picture is shown full
    // screen only when it fits in a full-screen mode of the display.
    // (sdl12-compat would accept any size and scale it down.)
    if (full_screen && !platform::fits_full_screen(width, height)) {
        SDL_SetError("the screen has no mode of at least %d x %d pixels", width, height);
        return nullptr;
    }
    if (SDL_Surface* shown = SDL_GetVideoSurface();
        shown && (shown->w != width || shown->h != height) && platform::new_size_needs_new_video()) {
        // The window is made afresh: without the event filter while SDL's
        // video stops (its last events are the old window's, not the
        // user's), with it and the key texts again once it runs.
        SDL_SetEventFilter(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const Reason why = platform::start_video();
        events::attach();
        SDL_EnableUNICODE(1);
        if (why) {
            SDL_SetError("%s", why.text().c_str());
            return nullptr;
        }
        SDL_WM_SetCaption(current().title.c_str(), current().icon_title.c_str());
    }
    Uint32 flags = SDL_SWSURFACE | (full_screen ? SDL_FULLSCREEN : 0);
    SDL_Surface* s = SDL_SetVideoMode(width, height, 32, flags);
    if (!s) return nullptr;
    platform::set_icon_title(current().icon_title);
    if (full_screen) platform::show_whole_full_screen();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    // A new buffer: all of it to show, and none of it is the saved picture
    // any more.
    Window& w = current();
    w.unshown.reset(s->w, s->h);
    w.unshown.add_all();
    w.since_save.reset(s->w, s->h);
    w.since_save.add_all();
    return s;
}

Window::~Window()
{
    if (detail::direct.window != this) return;
    detail::direct = {};
    detail::refresh_points();
}

void set_screen(Window& w, SDL_Surface* s)
{
    w.screen = s;
    detail::Direct d;
    d.screen = s;
    d.window = &w;
    if (s) {
        const SDL_PixelFormat* f = s->format;
        d.points = byte_channels(f) && !SDL_MUSTLOCK(s);
        d.rshift = f->Rshift;
        d.gshift = f->Gshift;
        d.bshift = f->Bshift;
        d.amask = f->Amask;
    }
    detail::direct = d;
    detail::refresh_points();
}

bool detail::missing(const char* function, const char* consequence)
{
    if (life.made) return false;  // taken by the library: nothing to tell
    return misuse::window_missing(function, consequence, life.freed);
}

void entering_wait(const char* function)
{
    if (detail::life.made && detail::life.drawn && !detail::life.shown) misuse::never_shown(function);
}

void detail::record_change(Window& w, const Rect& r)
{
    w.unshown.add(r);
    w.since_save.add(r);
    refresh_points();
}

void present()
{
    Window& w = current();
    if (!w.screen) return;
    if (w.unshown.all()) {
        SDL_Flip(w.screen);
    } else if (!w.unshown.none()) {
        std::vector<SDL_Rect> rects;
        for (const Rect& r : w.unshown.rects()) rects.push_back(sdl_rect_of(r));
        SDL_UpdateRects(w.screen, static_cast<int>(rects.size()), rects.data());
    }
    w.unshown.clear();
    detail::refresh_points();
}

void present_part(const Rect& r)
{
    Window& w = current();
    if (!w.screen || r.x1 <= r.x0 || r.y1 <= r.y0) return;
    SDL_UpdateRect(w.screen, r.x0, r.y0, static_cast<Uint32>(r.x1 - r.x0), static_cast<Uint32>(r.y1 - r.y0));
    w.unshown.remove_within(r);
    detail::refresh_points();
}

// A window that cannot be opened ends the program: the reason is kept as
// the last error and said in one line on standard error, then status 1.
[[noreturn]] void cannot_open(const std::string& reason)
{
    set_error(reason);
    std::fprintf(stderr, "PIQ: %s\n", reason.c_str());
    std::exit(1);
}

}  // namespace piq::window

extern "C" {

void PIQ_create_window(const char* title, const char* icon_title, int width, int height)
{
    // The window is the program's first need: when memory runs out while it
    // opens, the program ends as for any other reason it cannot open.
    const bool went_on = piq::guarded("PIQ_create_window", false, [&] {
        if (width <= 0 || height <= 0 || width > piq::window::max_side || height > piq::window::max_side) {
            piq::window::cannot_open("cannot open a window of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels");
        }
        if (piq::Reason why = piq::window::start_video()) {
            piq::window::cannot_open("cannot open a window: " + why.text());
        }
        piq::window::Window& w = piq::window::current();
        w.title = title ? title : "";
        w.icon_title = icon_title ? icon_title : "";
        SDL_WM_SetCaption(w.title.c_str(), w.icon_title.c_str());
        w.full_screen = false;
        piq::window::set_screen(w, piq::window::set_mode(width, height, false));
        if (!w.screen) {
            piq::window::cannot_open("cannot open a window of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels: " + SDL_GetError());
        }
        piq::window::detail::life = {true, piq::window::detail::life.freed, false, false};
        piq::window::detail::refresh_points();
        return true;
    });
    if (!went_on) {
        // Nothing more is allocated: the last error says it already.
        std::fputs("PIQ: cannot open a window: out of memory\n", stderr);
        std::exit(1);
    }
}

void PIQ_free_window(void)
{
    piq::guarded("PIQ_free_window", [&] {
        if (!piq::window::need("PIQ_free_window", "nothing was freed")) return;
        piq::window::detail::life.made = false;
        piq::window::detail::life.freed = true;
        piq::window::Window& w = piq::window::current();
        piq::window::set_screen(w, nullptr);
        w.saved_screen.reset();
        piq::events::drop_all();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    });
}

void PIQ_actualise_window(void)
{
    piq::guarded("PIQ_actualise_window", [&] {
        if (!piq::window::need("PIQ_actualise_window", "nothing was shown")) return;
        piq::window::detail::life.shown = true;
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
