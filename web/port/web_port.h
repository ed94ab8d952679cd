// Included before every library source in the browser build.
//
// Emscripten's SDL has SDL 1.3-style headers and behaviour where the library
// is written for SDL 1.2: no key state array, a two-argument event filter
// that is never called, key codes of its own for the keys that type no
// character, and waits that would block the browser. The names below route
// those calls to web_port.cpp, which gives the library what SDL 1.2 gives it
// on the desktop. Nothing here changes the library's sources.
#pragma once

#ifdef __EMSCRIPTEN__
#include <SDL/SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

// The filter sees every event taken from the browser's queue, as SDL 1.2's
// filter sees every event the X server sends.
typedef int (*piq_web_event_filter)(const SDL_Event* event);
void piq_web_set_event_filter(piq_web_event_filter filter);
int piq_web_peep_events(SDL_Event* events, int count, SDL_eventaction action, Uint32 first,
                        Uint32 last);
int piq_web_poll_event(SDL_Event* event);
void piq_web_pump_events(void);
// Key state indexed by SDL 1.2 key codes, fed by the key events taken.
Uint8* piq_web_get_key_state(int* count);
// An SDL 1.2 key code for the emulation's key code.
int piq_web_key_code(int emulated);
// Which subsystems were started: the emulation's SDL_WasInit says all.
Uint32 piq_web_was_init(Uint32 flags);
int piq_web_init_subsystem(Uint32 flags);
void piq_web_quit_subsystem(Uint32 flags);
// SDL_mixer's answer to -1: the number of channels (the emulation's is -1).
int piq_web_allocate_channels(int count);
// SDL_mixer's first free channel, which the emulation lacks (tag -1: any).
int Mix_GroupAvailable(int tag);

#ifdef __cplusplus
}
#endif

#include "web_surface.h"

#define SDL_SetEventFilter(filter) piq_web_set_event_filter(filter)
#define SDL_PeepEvents piq_web_peep_events
#define SDL_PollEvent piq_web_poll_event
#define SDL_PumpEvents piq_web_pump_events
#define SDL_GetKeyState piq_web_get_key_state
#define Mix_AllocateChannels piq_web_allocate_channels
#define SDL_WasInit piq_web_was_init
#define SDL_InitSubSystem piq_web_init_subsystem
#define SDL_QuitSubSystem piq_web_quit_subsystem
// The emulation's pixel format has no colour key: the surfaces of
// web_surface.h keep it in the format's (otherwise unused) reference count,
// so that the library's colour-key path reads it unchanged.
#define colorkey refcount
#endif
