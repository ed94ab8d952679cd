// The differences between the classic SDL 1.2 and sdl12-compat, decided in
// one place (see backend.hpp).
#include "platform/backend.hpp"

// The browser build has no X11 and behaves as the classic SDL 1.2 (its
// port settles the keys itself): everything here that speaks to X or
// tells SDL 2 apart is left out of it.
#ifndef __EMSCRIPTEN__
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <cstring>

namespace piq::backend {

namespace {

// Whether SDL_VIDEODRIVER was the user's, not the library's.
bool user_chose_driver = false;

bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

#ifndef __EMSCRIPTEN__
// SDL's X11 connection and window, when the video runs on X11.
bool x11_window(Display** display, ::Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *window = info.info.x11.window;
    return *display && *window;
}

#endif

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

}  // namespace

bool over_sdl2()
{
#ifdef __EMSCRIPTEN__
    return false;
#endif
    static const bool over = [] {
        const SDL_version* v = SDL_Linked_Version();
        return v && v->major == 1 && v->minor == 2 && v->patch >= 50;
    }();
    return over;
}

const char* no_display_reason() { return "no display (DISPLAY is not set)"; }

std::string choose_video_driver()
{
#ifdef __EMSCRIPTEN__
    return {};  // the canvas is the only display
#endif
    // The user's choice stands (the unit tests choose the dummy driver).
    user_chose_driver = is_set("SDL_VIDEODRIVER");
    if (user_chose_driver) return {};
    if (is_set("DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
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
    if (is_set("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "wayland", 1);
    return {};
}

std::string refuse_video_driver()
{
#ifdef __EMSCRIPTEN__
    return {};
#endif
    if (user_chose_driver) return {};
    char name[32] = "";
    if (!SDL_VideoDriverName(name, sizeof name)) return {};
    // Drivers that show no window: text art on the terminal, or pictures
    // nobody sees (SDL 2 falls back to its off-screen driver).
    for (const char* blind : {"aalib", "caca", "offscreen", "dummy"})
        if (std::strcmp(name, blind) == 0) return no_display_reason();
    return {};
}

void set_icon_title(const std::string& utf8)
{
    // The classic SDL sets it with the title.
#ifdef __EMSCRIPTEN__
    (void)utf8;
#else
    if (!over_sdl2()) return;
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window(&d, &w)) return;  // Wayland has no icon title
    // WM_ICON_NAME is a Latin-1 STRING, which the classic SDL fills with the
    // title's ASCII characters; _NET_WM_ICON_NAME holds the whole UTF-8 text.
    std::string ascii;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    XChangeProperty(d, w, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(ascii.data()), static_cast<int>(ascii.size()));
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_ICON_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XFlush(d);
#endif
}

void normalise_key(SDL_keysym& key)
{
    if (!over_sdl2()) return;
    key.mod = static_cast<SDLMod>(key.mod & ~own_modifier(key.sym));
    const Uint16 u = key.unicode;
    if ((key.mod & KMOD_CTRL) && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))) key.unicode = u & 0x1F;
}

bool fits_full_screen(int width, int height)
{
#ifdef __EMSCRIPTEN__
    (void)width, (void)height;
    return true;  // the canvas takes any size
#endif
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_SWSURFACE);
    if (modes == reinterpret_cast<SDL_Rect**>(-1)) return true;  // any size
    if (!modes) return false;
    for (int i = 0; modes[i]; ++i)
        if (width <= modes[i]->w && height <= modes[i]->h) return true;
    return false;
}

void show_whole_full_screen()
{
#ifndef __EMSCRIPTEN__
    if (!over_sdl2()) return;  // the classic SDL centres the picture itself
    Display* d = nullptr;
    ::Window w = 0;
    if (!x11_window(&d, &w)) return;
    // A window manager places a full-screen window over the screen itself.
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &items, &left,
                           &data);
        if (data) XFree(data);
        if (items > 0) return;
    }
    const int screen = DefaultScreen(d);
    XMoveResizeWindow(d, w, 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                      static_cast<unsigned>(DisplayHeight(d, screen)));
    XRaiseWindow(d, w);
    XFlush(d);
#endif
}

}  // namespace piq::backend
