// The colour picker program's own functions, for the benchmarks that time
// them: its source is compiled in, its SDL_main renamed out of the way, and
// the geometry its SDL_main sets up is given here.
#pragma once

// Declared first, so that the renaming below leaves the library's own
// declaration of SDL_main alone.
#include <piq.h>

#define SDL_main picker_program_main
#include "../medium/hue_picker.cpp"
#undef SDL_main

// The window, boxes, bar and triangle of the program's SDL_main.
inline Graphics picker_graphics()
{
    Graphics graphics;
    graphics.width = 640;
    graphics.height = 480;
    graphics.width_box = 120;
    graphics.height_box = 80;
    graphics.height_bar = 40;
    set_triangle(&graphics, 50, 100, 300);
    return graphics;
}
