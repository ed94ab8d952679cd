// advanced 2 - TrueType font
// Loads a TrueType font from a file, at a size in points, and draws a line
// of text with it; the font is released before the window.
#include <piq.h>

#include <stdio.h>
#include <stdlib.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Font font;

    PIQ_create_window("advanced - 2 - font", "font", 640, 480);

    font = PIQ_load_font("./data/font/Garuda-Oblique.ttf", 20);
    if (font == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/font/Garuda-Oblique.ttf");
        exit(1);
    }

    PIQ_draw_text_with_font(10, 10, "Le texte est écrit avec la font Garuda-Oblique.", font,
                            PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();
    PIQ_wait_seconds(5);

    PIQ_free_font(font);
    PIQ_free_window();
    return 0;
}
