// medium 1 - keyboard events
// Key events read one by one from the event queue: every key press is
// counted and the count shown. The program ends on one precise gesture:
// the release of the q key while a shift key is still held.
#include <piq.h>
#include <stdio.h>

// Redraws the whole window with the count nb, and shows it.
void affichage(int nb, int width, int height)
{
    char message[100];

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text(10, 10,
                  "Appuyer sur     shift+q     et     relâcher uniquement la touche q     pour quitter !",
                  PIQ_rgba(0, 255, 0, 255));
    snprintf(message, 100, "Nombre de fois que l'on a appuyé sur une touche : %i", nb);
    PIQ_draw_text(10, 40, message, PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 460;
    int nb;
    // -1: no key event yet, so that the exit test cannot succeed too early.
    PIQ_Keyboard_button sym = (PIQ_Keyboard_button) -1;
    PIQ_Keyboard_modifier mod = (PIQ_Keyboard_modifier) -1;
    PIQ_Button_state state = (PIQ_Button_state) -1;
    PIQ_Event event;

    PIQ_create_window("medium - 1 - keyboard events", "keyboard events", width, height);
    affichage(0, width, height);
    nb = 0;

    while (1) {
        // Returns at once: PIQ_NONE when no event is waiting. We only want
        // the key, the modifiers and the state: the other addresses are null.
        event = PIQ_get_event(&sym, &mod, NULL, NULL, NULL, NULL, NULL, NULL, &state);

        if (event == PIQ_KEY) {
            if (state == PIQ_PRESSED) {
                nb = nb + 1;
            }
            affichage(nb, width, height);
        }

        // q released while shift is still held.
        if (sym == PIQ_KEYBOARD_q && PIQ_shift_key_was_pressed(mod) && state == PIQ_RELEASED) {
            break;
        }
    }

    PIQ_free_window();
    return 0;
}
