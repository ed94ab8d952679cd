// What differs between the SDL 1.2 implementations on the desktop: the
// classic SDL 1.2, and sdl12-compat (SDL 1.2's API) over SDL 2 or, through
// sdl2-compat, over SDL 3. Decided here, so that programs see the same
// thing on all of them: the video driver, key values, full screen.
#include <cstdlib>
#include <cstring>

#include "platform/platform.hpp"

namespace piq::platform {

namespace {

// Whether SDL_VIDEODRIVER was the user's, not the library's.
bool user_chose_driver = false;

bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

SDLMod own_modifier(SDLKey key)
{
    switch (key) {
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    case SDLK_LMETA: return KMOD_LMETA;
    case SDLK_RMETA: return KMOD_RMETA;
    case SDLK_MODE: return KMOD_MODE;
    default: return KMOD_NONE;
    }
}

// Chooses the video driver before SDL's video starts; why no window can be
// opened when that is already known, or none.
Reason choose_video_driver()
{
    // The user's choice stands (the unit tests choose the dummy driver).
    user_chose_driver = is_set("SDL_VIDEODRIVER");
    if (user_chose_driver) return {};
    if (is_set("DISPLAY")) {
        set_environment("SDL_VIDEODRIVER", "x11");
        return {};
    }
    if (!over_sdl2()) {
        // The classic SDL 1.2 has no Wayland driver, and past X11 its
        // drivers end in the text-art ones, which write to the terminal as
        // soon as they start: refuse before trying.
        if (is_set("WAYLAND_DISPLAY"))
            return "no display (DISPLAY is not set, and this SDL 1.2 has no Wayland driver)";
        return no_display_reason();
    }
    if (is_set("WAYLAND_DISPLAY")) set_environment("SDL_VIDEODRIVER", "wayland");
    return {};
}

// After SDL's video started: why the driver it chose cannot show a window
// (the text-art drivers, which draw on the terminal), or none.
Reason refuse_video_driver()
{
    if (user_chose_driver) return {};
    char name[32] = "";
    if (!SDL_VideoDriverName(name, sizeof name)) return {};
    // Drivers that show no window: text art on the terminal, or pictures
    // nobody sees (SDL 2 falls back to its off-screen driver).
    for (const char* blind : {"aalib", "caca", "offscreen", "dummy"})
        if (std::strcmp(name, blind) == 0) return no_display_reason();
    return {};
}

}  // namespace

Sdl underneath()
{
    static const bool compat = [] {
        const SDL_version* v = SDL_Linked_Version();
        return v && v->major == 1 && v->minor == 2 && v->patch >= 50;
    }();
    if (!compat) return Sdl::classic;
    // sdl12-compat loads SDL 2 when SDL starts; SDL 3 comes in under it
    // through sdl2-compat. Asked until it is found, as SDL may start later.
    static bool sdl3 = false;
    if (!sdl3) sdl3 = library_mapped("libSDL3");
    return sdl3 ? Sdl::over_sdl3 : Sdl::over_sdl2;
}

const char* no_display_reason() { return "no display (DISPLAY is not set)"; }

Reason start_video()
{
    if (Reason why = choose_video_driver()) return why;
    const bool some_display = is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
    int started;
    if (some_display) {
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    } else {
        // SDL's own choice, without a display: the drivers it tries and
        // gives up on complain on standard error (SDL 2's Wayland driver
        // without XDG_RUNTIME_DIR); the one line of the caller says it all.
        int quiet = silence_stderr();
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        restore_stderr(quiet);
    }
    if (started != 0) {
        // Without a display, a failure of a driver the user named (the
        // dummy one, say) is that driver's own, not a missing display.
        return some_display || is_set("SDL_VIDEODRIVER") ? SDL_GetError() : no_display_reason();
    }
    Reason why = refuse_video_driver();
    if (why) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
}

void normalise_key(SDL_keysym& key)
{
    if (!over_sdl2()) return;
    key.mod = static_cast<SDLMod>(key.mod & ~own_modifier(key.sym));
    const Uint16 u = key.unicode;
    if ((key.mod & KMOD_CTRL) && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) key.unicode = u & 0x1F;
}

bool user_motion(const SDL_MouseMotionEvent&) { return true; }  // X11 and Wayland report the user's alone

namespace {
// Between a focus gain and the end of that pump (SDL 3 only).
bool after_focus_gain = false;
}  // namespace

bool replays_held_modifier(const SDL_Event& event)
{
    if (underneath() != Sdl::over_sdl3) return false;
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        if (event.active.gain && (event.active.state & SDL_APPINPUTFOCUS)) after_focus_gain = true;
        return false;
    case SDL_KEYDOWN:
        if (after_focus_gain && own_modifier(event.key.keysym.sym) != KMOD_NONE) return true;
        after_focus_gain = false;  // the user's own keys from here on
        return false;
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        after_focus_gain = false;
        return false;
    default:
        return false;
    }
}

void events_pumped() { after_focus_gain = false; }

// SDL 3's own version (3.4.18: 3004018), 0 when SDL 3 is not underneath.
static int sdl3_version()
{
    if (underneath() != Sdl::over_sdl3) return 0;
    static const int version = [] {
        const Result<void*> sdl3 = open_library({"libSDL3.so.0"});
        auto* get = sdl3 ? reinterpret_cast<int (*)()>(find_symbol(*sdl3, "SDL_GetVersion")) : nullptr;
        return get ? get() : 0;
    }();
    return version;
}

// SDL 3.2 resizes the window right; SDL 3.4 does not.
bool new_size_needs_new_video() { return sdl3_version() >= 3003000; }

bool wav_music_needs_stereo() { return underneath() == Sdl::over_sdl3; }

bool video_stop_frees_surface_formats() { return underneath() == Sdl::over_sdl3; }

}  // namespace piq::platform
