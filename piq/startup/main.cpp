// PIQ's start-up layer. SDL 1.2 renames main only on Windows and macOS, so
// on Linux a program's SDL_main needs a main to call it: bring SDL and the
// library up, run the program, and at the end of the process, however it
// ends (a return, exit, a window close), shut the library down and then SDL,
// and say so when what the program printed could not be written.
#include <SDL/SDL.h>
// On Windows SDL.h renames main to SDL_main, for its own start-up code:
// this is PIQ's, which calls the program's SDL_main.
#undef main

#include <cstdio>
#include <cstdlib>

#include "lost_output.hpp"
#include "piq.h"
#include "system.hpp"

namespace {

piq_startup::LibraryHooks library;

// The library first (its event filter, audio, fonts and pictures), SDL
// last, so that SDL's quit can no longer reach into the library.
void end_of_program()
{
    if (library.shutdown) library.shutdown();
    SDL_Quit();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Before SDL opens anything: a closed standard stream keeps its number.
    piq_startup::prepare_standard_streams();
    library = piq_startup::library_hooks();
    // No parachute: a crash should stay a crash that a debugger can see.
    if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "PIQ: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    // Registered first, so that it runs last: whatever was printed until
    // the very end is flushed and checked.
    piq_startup::report_lost_output_at_exit();
    std::atexit(end_of_program);
    if (library.start) library.start();
    std::exit(SDL_main(argc, argv));
}
