// medium 10 - device state
// Reading the present state of the keyboard and the mouse directly, without
// events: on every pass the program asks whether the key a is held down,
// where the pointer is and whether the left button is held down, and shows
// the three answers. Close the window to quit.
#include <piq.h>
#include <stdio.h>

int SDL_main(int argc, char** argv)
{
    char message[100];
    int x, y;

    PIQ_create_window("medium - 4 events", "4 events", 640, 480);

    while (1) {
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));

        if (PIQ_get_keyboard_state(PIQ_KEYBOARD_a) == PIQ_PRESSED) {
            PIQ_draw_text(0, 20, "L'utilisateur est en train d'appuyer sur la touche a",
                          PIQ_rgba(0, 255, 0, 255));
        } else {
            PIQ_draw_text(0, 20, "L'utilisateur n'est pas en train d'appuyer sur la touche a",
                          PIQ_rgba(0, 255, 0, 255));
        }

        PIQ_get_mouse_position(&x, &y);
        snprintf(message, 100, "Position de la souris : (%d, %d)", x, y);
        PIQ_draw_text(0, 40, message, PIQ_rgba(0, 255, 0, 255));

        if (PIQ_get_mouse_button_state(PIQ_BUTTON_LEFT) == PIQ_PRESSED) {
            PIQ_draw_text(0, 60,
                          "L'utilisateur est en train de cliquer sur le bouton gauche de la souris.",
                          PIQ_rgba(0, 255, 0, 255));
        } else {
            PIQ_draw_text(0, 60,
                          "L'utilisateur n'est pas en train de cliquer sur le bouton gauche de la souris.",
                          PIQ_rgba(0, 255, 0, 255));
        }

        PIQ_actualise_window();
    }
}
