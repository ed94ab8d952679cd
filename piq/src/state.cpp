// The library state, failure reasons, the event pump and shared helpers.
#include "state.hpp"

#include <SDL/SDL_image.h>
#include <SDL/SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern "C" {
extern const unsigned char piq_default_font_data[];
extern const unsigned long piq_default_font_size;
}

namespace piq {

namespace {

// Point size of the default font: a line is 15 pixels high, so that lines
// that programs place 20 pixels apart do not touch, and the longest line of
// a 640-pixel window still fits.
constexpr int default_font_points = 12;

void release_at_exit() { state().shutdown(); }

// Called by SDL for every event it produces, before its own queue: the
// event goes to the library's queue instead, so SDL's 127-event queue never
// fills and never drops the window close.
int SDLCALL take_event(const SDL_Event* event)
{
    switch (event->type) {
    case SDL_QUIT:
        state().close_requested = true;
        return 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        take_input_event(*event);
        return 0;
    default:
        return 1;  // window events (expose, focus) stay with SDL
    }
}

}  // namespace

State::State() : random_engine(std::random_device{}()) {}

State::~State() { shutdown(); }

void State::shutdown()
{
    // The program's own handles are the program's; what the library holds
    // itself goes, fonts before SDL_ttf, chunks before the mixer.
    text_cache.clear();
    default_font.reset();
    saved_screen.reset();
    events.clear();
    if (TTF_WasInit()) TTF_Quit();
    if (audio_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        audio_open = false;
    }
    screen = nullptr;
}

State& state()
{
    // Constructed on first use; its clean-up runs at exit, before SDL_Quit
    // (which the start-up layer registered earlier).
    static State* the_state = [] {
        static State s;
        std::atexit(release_at_exit);
        return &s;
    }();
    return *the_state;
}

void set_error(const std::string& message) { state().last_error = message; }

void set_file_error(const char* path, const std::string& what)
{
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    set_error(std::string(path ? path : "(null)") + ": " + what +
              " (working directory: " + (ec ? std::string("unknown") : cwd) + ")");
}

bool ensure_video()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Without a display SDL 1.2 would fall back to drawing ASCII art on the
    // terminal: insist on X11 unless the user chose a driver.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        set_error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetEventFilter(take_event);
    SDL_EnableUNICODE(1);
    return true;
}

TTF_Font* default_font()
{
    State& s = state();
    if (s.default_font) return s.default_font.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        set_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(piq_default_font_data, static_cast<int>(piq_default_font_size));
    s.default_font.reset(TTF_OpenFontRW(rw, 1, default_font_points));
    if (!s.default_font) set_error(std::string("cannot open the default font: ") + TTF_GetError());
    return s.default_font.get();
}

bool pump_events()
{
    State& s = state();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    // What the filter let through: window events, and whatever was put
    // into SDL's queue directly with SDL_PushEvent, which bypasses the
    // filter.
    // (SDL_PeepEvents, not SDL_PollEvent: that would ask the X server again
    // for every event taken, and once more to find the queue empty.)
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
        if (event.type == SDL_VIDEOEXPOSE && s.screen) SDL_Flip(s.screen);
        if (event.type == SDL_QUIT) s.close_requested = true;
        take_input_event(event);
    }
    if (!s.close_requested) return false;
    s.close_requested = false;
    if (s.exit_function) {
        if (!s.exit_function_called) {
            s.exit_function_called = true;
            s.exit_function(s.exit_data);
        }
        return true;
    }
    // exit, not _exit: what the program printed is flushed and the
    // library's clean-up runs.
    std::exit(0);
}

void block_for_input(int ms)
{
    if (ms <= 0) return;
    State& s = state();
    int fd = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    char driver[16] = "";
    if (s.screen && SDL_VideoDriverName(driver, sizeof driver) && std::strcmp(driver, "x11") == 0) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
            fd = ConnectionNumber(info.info.x11.display);
    }
#endif
    if (fd >= 0) {
        // Woken by the first byte from the X server. Xlib may already hold
        // events read while a reply was awaited, which poll cannot see: the
        // short cap bounds how late those are taken.
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, std::min(ms, 10));
    } else {
        SDL_Delay(static_cast<Uint32>(std::min(ms, 5)));
    }
}

void sleep_responsive(int ms)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        pump_events();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        block_for_input(static_cast<int>(left));
    }
}

char* malloc_copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

SurfacePtr make_rgba_surface(int width, int height)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 rmask = 0xFF000000, gmask = 0x00FF0000, bmask = 0x0000FF00, amask = 0x000000FF;
#else
    const Uint32 rmask = 0x000000FF, gmask = 0x0000FF00, bmask = 0x00FF0000, amask = 0xFF000000;
#endif
    if (width <= 0 || height <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, rmask,
                                            gmask, bmask, amask));
    return surface;
}

}  // namespace piq

extern "C" const char* PIQ_get_last_error(void) { return piq::state().last_error.c_str(); }
