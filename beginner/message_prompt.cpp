// beginner 7 - input box
// The blocking input box: the user types a message and validates it with
// Return; the library hands the typed text over, the program draws it, shows
// it for two seconds and frees it.
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    char* text;

    PIQ_create_window("beginner - 7 - input box", "input box", 640, 480);

    PIQ_draw_text(10, 10, "Veuillez entrer un message dans la fenêtre ci-dessous.",
                  PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    // Blocks until Return; text then points to a new copy of what was typed.
    PIQ_wait_input_box(10, 70, 200, 90, PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                       PIQ_rgba(0, 0, 0, 255), "message : ", &text);

    PIQ_draw_text(10, 80, text, PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    PIQ_wait_seconds(2);

    // The text belongs to the program, which frees it before the window.
    free(text);

    PIQ_free_window();
    return 0;
}
