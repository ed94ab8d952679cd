// medium 9 - keyboard accents
// The character that a key press produces, accented letters included: for
// every key press the program shows that one character, until Escape.
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Keyboard_button touche;
    int unicode;
    char* text;

    touche = PIQ_KEYBOARD_UNKNOWN;

    PIQ_create_window("medium - 9 - keyboard accents", "keyboard accents", 640, 480);

    PIQ_draw_text(10, 10, "Vous pouvez faire apparaitre les caractères accentué !",
                  PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    // The key is tested before each wait: the Escape press is still shown.
    while (touche != PIQ_KEYBOARD_ESCAPE) {
        PIQ_wait_keyboard(&touche, NULL, &unicode);

        // Erases everything under the instruction line.
        PIQ_draw_filled_rectangle(0, 50, 640, 480, PIQ_rgba(0, 0, 0, 255));

        // A new UTF-8 text holding the character; the program frees it.
        text = PIQ_convert_unicode_to_string(unicode);
        PIQ_draw_text(10, 100, text, PIQ_rgba(0, 255, 0, 255));
        free(text);

        PIQ_actualise_window();
    }

    PIQ_wait_seconds(2);

    PIQ_free_window();
    return 0;
}
