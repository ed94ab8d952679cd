// SDL 1.2 on Windows (its windib driver, as scripts/windows builds it): the
// video driver, key values as SDL 1.2 gives them on X11, waiting for input.
// Windows has no icon title; the full screen is SDL's own.
#include <windows.h>
#include <SDL/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.hpp"

namespace piq::platform {

Sdl underneath() { return Sdl::classic; }

const char* no_display_reason() { return "no display (Windows' video could not start)"; }

Reason start_video()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool user_chose = chosen && *chosen;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Reason(SDL_GetError());
    if (user_chose) return {};
    // A driver that shows no window is refused unless the user named it.
    char name[32] = "";
    if (SDL_VideoDriverName(name, sizeof name) && std::strcmp(name, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Reason(no_display_reason());
    }
    return {};
}

void normalise_key(SDL_keysym& key)
{
    // windib gives the symbol of the key's position on a US keyboard (é on
    // a French keyboard is SDLK_2, its '&' SDLK_1); SDL 1.2 on X11 gives the
    // character the key types without Shift (SDLK_WORLD_73, SDLK_AMPERSAND),
    // which programs compare with. That character, from the keyboard layout,
    // when it is one SDL 1.2 has a symbol for: printable Latin-1, a letter
    // in lower case. Dead keys and keys that type nothing keep windib's.
    // Only the keys Windows reports: SDL's other drivers (the dummy one of
    // the tests) give their own scancodes.
    char driver[16] = "";
    if (!SDL_VideoDriverName(driver, sizeof driver) ||
        (std::strcmp(driver, "windib") != 0 && std::strcmp(driver, "directx") != 0))
        return;
    const UINT vk = MapVirtualKeyW(key.scancode, MAPVK_VSC_TO_VK);
    if (vk == 0 || (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE)) return;
    const UINT c = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR);
    if (c == 0 || (c & 0x80000000u)) return;  // nothing, or a dead key
    UINT lower = c;
    if (lower >= 'A' && lower <= 'Z') lower += 'a' - 'A';
    if (lower >= 0xC0 && lower <= 0xDE && lower != 0xD7) lower += 0x20;
    if ((lower > 0x20 && lower < 0x7F) || (lower >= 0xA0 && lower <= 0xFF)) key.sym = static_cast<SDLKey>(lower);
}

bool user_motion(const SDL_MouseMotionEvent& motion)
{
    if (motion.state != 0) return true;  // a button held: the window follows the pointer
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || !info.window) return true;
    POINT at;
    RECT client;
    if (!GetCursorPos(&at) || !ScreenToClient(info.window, &at) || !GetClientRect(info.window, &client)) return true;
    return PtInRect(&client, at) != 0;
}

// SDL 1.2 for Windows sends no presses of the modifiers held before a focus
// gain, as the classic SDL on X11.
bool replays_held_modifier(const SDL_Event&) { return false; }
void events_pumped() {}

// The classic SDL 1.2 for Windows resizes its window and converts the
// mixer's WAV music as on Linux.
bool new_size_needs_new_video() { return false; }
bool wav_music_needs_stereo() { return false; }
bool video_stop_frees_surface_formats() { return false; }

void set_icon_title(const std::string&) {}  // Windows shows no icon title

void show_whole_full_screen() {}  // SDL shows the whole picture itself

void wait_for_display_input(int ms)
{
    if (ms <= 0) return;
    // Woken by the first message for the program's window (SDL takes them
    // on this thread).
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(ms, 10)), QS_ALLINPUT);
}


}  // namespace piq::platform
