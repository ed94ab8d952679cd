// What SDL 1.2 gives the library on the desktop, made from emscripten's SDL
// emulation: events through one queue that a filter sees first, key codes
// and a key state in SDL 1.2's numbering, and waits that hand control back
// to the browser so that the page draws and its events arrive.
// SDL_mixer's header before web_port.h, so that its declarations keep the
// emulation's names.
#include <SDL/SDL_mixer.h>

#include "web_port.h"

#include <emscripten.h>

#include <ctime>
#include <deque>

// The calls below are the emulation's own.
#undef SDL_SetEventFilter
#undef SDL_PeepEvents
#undef SDL_GetKeyState
#undef Mix_AllocateChannels
#undef SDL_InitSubSystem
#undef SDL_QuitSubSystem

namespace {

// SDL 1.2's key codes past the characters.
enum : int {
    k_kp0 = 256, k_kp_period = 266, k_kp_divide, k_kp_multiply, k_kp_minus, k_kp_plus,
    k_kp_enter, k_kp_equals, k_up, k_down, k_right, k_left, k_insert, k_home, k_end,
    k_pageup, k_pagedown, k_f1, k_numlock = 300, k_capslock, k_scrollock, k_rshift, k_lshift,
    k_rctrl, k_lctrl, k_ralt, k_lalt, k_rmeta, k_lmeta, k_lsuper, k_rsuper, k_mode,
    k_compose, k_help, k_print, k_sysreq, k_break, k_menu, k_last = 323
};

// The emulation gives a key that types no character the code 1024 + its
// USB scan code; SDL 1.2 numbers those keys from 256.
int from_scan_code(int scan)
{
    if (scan >= 58 && scan <= 69) return k_f1 + (scan - 58);          // F1..F12
    if (scan >= 104 && scan <= 106) return k_f1 + 12 + (scan - 104);  // F13..F15
    if (scan >= 89 && scan <= 97) return k_kp0 + 1 + (scan - 89);     // keypad 1..9
    switch (scan) {
    case 98: return k_kp0;
    case 99: return k_kp_period;
    case 84: return k_kp_divide;
    case 85: return k_kp_multiply;
    case 86: return k_kp_minus;
    case 87: return k_kp_plus;
    case 88: return k_kp_enter;
    case 103: return k_kp_equals;
    case 82: return k_up;
    case 81: return k_down;
    case 79: return k_right;
    case 80: return k_left;
    case 73: return k_insert;
    case 74: return k_home;
    case 77: return k_end;
    case 75: return k_pageup;
    case 78: return k_pagedown;
    case 83: return k_numlock;
    case 57: return k_capslock;
    case 71: return k_scrollock;
    case 229: return k_rshift;
    case 225: return k_lshift;
    case 228: return k_rctrl;
    case 224: return k_lctrl;
    case 230: return k_ralt;
    case 226: return k_lalt;
    case 227: return k_lsuper;
    case 231: return k_rsuper;
    case 101: return k_menu;
    case 117: return k_help;
    case 70: return k_print;
    case 72: return k_break;
    default: return 0;
    }
}

piq_web_event_filter the_filter = nullptr;
std::deque<SDL_Event> queue;  // what the filter let through
Uint8 key_state[k_last] = {};
double last_yield = 0;

// SDL 1.2's view of a key event: its key code, a character only when one
// is typed on a press, never scan code 0 (which SDL 1.2 keeps for the
// releases it makes up on a change of video mode).
void translate_key(SDL_Event& e)
{
    SDL_Keysym& k = e.key.keysym;
    const int emulated = k.sym;
    const bool down = e.type == static_cast<Uint32>(SDL_KEYDOWN);
    const bool typed = down && !(emulated >= 1024 && k.unicode == static_cast<Uint32>(emulated));
    k.sym = piq_web_key_code(emulated);
    if (!typed) k.unicode = 0;
    if (k.scancode == 0) k.scancode = static_cast<SDL_Scancode>(1);
    if (k.sym > 0 && k.sym < k_last) key_state[k.sym] = down;
}

// Moves what the emulation has gathered into the library's view of the
// queue. Touch and text events are the emulation's doubles of mouse and key
// events, which SDL 1.2 does not have.
void drain()
{
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            continue;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(e);
            break;
        default:
            break;
        }
        if (the_filter && !the_filter(&e)) continue;
        queue.push_back(e);
    }
}

}  // namespace

extern "C" {

int piq_web_key_code(int emulated)
{
    // A key the browser gives no code (é on a French keyboard) already has
    // its character's here (page_hooks.js), as SDL 1.2 under X gives it.
    if (emulated >= 1024) return from_scan_code(emulated - 1024);
    if (emulated >= 0 && emulated < 256) return emulated;
    return 0;
}

void piq_web_set_event_filter(piq_web_event_filter filter) { the_filter = filter; }

void piq_web_pump_events(void)
{
    // A program that computes or redraws without waiting still lets the
    // browser show its canvas and deliver its events, about once a frame.
    const double now = emscripten_get_now();
    if (now - last_yield > 16) {
        piq_web_sleep(0);
        last_yield = emscripten_get_now();
    }
    // Not the emulation's SDL_PumpEvents: it brings its state (pointer
    // position, modifiers) to the last event's at once, and every event
    // taken after it would then carry that state instead of its own.
    drain();
}

int piq_web_peep_events(SDL_Event* events, int count, SDL_eventaction action, Uint32 first,
                        Uint32 last)
{
    drain();
    int taken = 0;
    for (auto it = queue.begin(); it != queue.end() && taken < count;) {
        if (it->type < first || it->type > last) {
            ++it;
            continue;
        }
        events[taken++] = *it;
        if (action == SDL_GETEVENT)
            it = queue.erase(it);
        else
            ++it;
    }
    return taken;
}

Uint8* piq_web_get_key_state(int* count)
{
    if (count) *count = k_last;
    return key_state;
}

Uint32 started = 0;

Uint32 piq_web_was_init(Uint32 flags) { return started & flags; }

int piq_web_init_subsystem(Uint32 flags)
{
    const int status = SDL_InitSubSystem(flags);
    if (status == 0) started |= flags;
    return status;
}

void piq_web_quit_subsystem(Uint32 flags)
{
    SDL_QuitSubSystem(flags);
    started &= ~flags;
}

EM_JS(int, piq_web_channel_count, (), { return SDL.numChannels || 0; });

int piq_web_allocate_channels(int count)
{
    if (count < 0) return piq_web_channel_count();
    return Mix_AllocateChannels(count);
}

int Mix_GroupAvailable(int tag)
{
    if (tag != -1) return -1;  // the library tags no channel
    const int count = piq_web_channel_count();
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return -1;
}

// The browser cannot be blocked: every sleep, std::this_thread::sleep_for's
// included, hands control back to it until the time is up (Asyncify).
int nanosleep(const struct timespec* duration, struct timespec* remaining)
{
    if (remaining) *remaining = timespec{0, 0};
    if (!duration) return 0;
    const double ms = static_cast<double>(duration->tv_sec) * 1000.0 +
                      static_cast<double>(duration->tv_nsec) / 1e6;
    piq_web_sleep(static_cast<unsigned>(ms));
    last_yield = emscripten_get_now();
    return 0;
}

}  // extern "C"
