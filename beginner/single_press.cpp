// beginner 6 - keyboard
// Waiting for one key press and testing which key it was: only the key is
// compared, never the modifiers or the character it produced.
#include <stddef.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Keyboard_button touche;

    PIQ_create_window("beginner - 6 - keyboard", "keyboard", 640, 480);

    PIQ_draw_text(10, 10, "Appuyez sur la touche k", PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    // The modifiers and the character are not wanted: null is passed for them.
    PIQ_wait_keyboard(&touche, NULL, NULL);

    if (touche == PIQ_KEYBOARD_k) {
        PIQ_draw_text(10, 30, "Bien !", PIQ_rgba(0, 255, 0, 255));
    } else {
        PIQ_draw_text(10, 30, "Vous n'avez pas appuyé sur la touche k", PIQ_rgba(0, 255, 0, 255));
    }
    PIQ_actualise_window();

    PIQ_wait_seconds(2);

    PIQ_free_window();
    return 0;
}
