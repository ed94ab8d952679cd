// PIQ's start-up layer. SDL 1.2 renames main only on Windows and macOS, so
// on Linux a program's SDL_main needs a main to call it: bring SDL up, run
// the program, and shut SDL down however the program ends (return or exit).
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "piq.h"

int main(int argc, char* argv[])
{
    // No parachute: a crash should stay a crash that a debugger can see.
    if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "PIQ: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    // Registered first, so that it runs last, after the library's own
    // clean-up (registered when the library is first used).
    std::atexit(SDL_Quit);
    std::exit(SDL_main(argc, argv));
}
