// The display, where SDL's video runs on X11 (or on Wayland, where SDL
// does everything itself): the icon title and the full screen under
// sdl12-compat, and waiting on the display's connection.
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "platform/platform.hpp"

namespace piq::platform {

namespace {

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

// The X server's connection, when there is a window on X11; else -1.
int x11_connection()
{
    if (!SDL_GetVideoSurface()) return -1;
    char driver[16] = "";
    if (!SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "x11") != 0) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
    return -1;
}

}  // namespace

void set_icon_title(const std::string& utf8)
{
    // The classic SDL sets it with the title.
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
}

void show_whole_full_screen()
{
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
}

void wait_for_display_input(int ms)
{
    if (ms <= 0) return;
    int fd = x11_connection();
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

}  // namespace piq::platform
