// PIQ's start-up layer. SDL 1.2 renames main only on Windows and macOS, so
// on Linux a program's SDL_main needs a main to call it: bring SDL and the
// library up, run the program, and at the end of the process, however it
// ends (a return, exit, a window close), shut the library down and then SDL,
// and say so when what the program printed could not be written.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "lost_output.hpp"
#include "piq.h"

// The library's lifetime hooks. Weak: a program that uses nothing of the
// library but this start-up layer links without it.
extern "C" void piq_library_start(void) __attribute__((weak));
extern "C" void piq_library_shutdown(void) __attribute__((weak));

namespace {

// The library first (its event filter, audio, fonts and pictures), SDL
// last, so that SDL's quit can no longer reach into the library.
void end_of_program()
{
    if (piq_library_shutdown) piq_library_shutdown();
    SDL_Quit();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Before SDL opens anything: a closed standard stream keeps its number.
    piq_startup::hold_closed_standard_streams();
    // No parachute: a crash should stay a crash that a debugger can see.
    if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "PIQ: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    // Registered first, so that it runs last: whatever was printed until
    // the very end is flushed and checked.
    piq_startup::report_lost_output_at_exit();
    std::atexit(end_of_program);
    if (piq_library_start) piq_library_start();
    std::exit(SDL_main(argc, argv));
}
