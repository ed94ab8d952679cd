// medium 2 - mouse events
// Mouse events read one by one from the event queue: every motion is
// counted, and the pointer's coordinates are written where the pointer is.
// The first mouse button event ends the program.
#include <piq.h>
#include <stdio.h>

// Redraws the whole window with the count nb and the coordinates (x, y),
// and shows it.
void affichage(int nb, int x, int y, int width, int height)
{
    char message[100];

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text(10, 10, "Cliquez pour quitter !", PIQ_rgba(0, 255, 0, 255));
    snprintf(message, 100, "Nombre de fois que la souris a bougé : %i", nb);
    PIQ_draw_text(10, 40, message, PIQ_rgba(0, 255, 0, 255));
    snprintf(message, 100, "(%d,%d)", x, y);
    PIQ_draw_text(x, y, message, PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 460;
    int nb;
    int x = 0;
    int y = 0;
    PIQ_Event event;

    PIQ_create_window("medium - 2 - mouse events", "mouse events", width, height);
    affichage(0, 0, 0, width, height);
    nb = 0;

    while (1) {
        // Returns at once: PIQ_NONE when no event is waiting. We only want
        // the pointer's position: the other addresses are null.
        event = PIQ_get_event(NULL, NULL, NULL, NULL, NULL, &x, &y, NULL, NULL);

        if (event == PIQ_MOUSE_MOTION) {
            nb = nb + 1;
            affichage(nb, x, y, width, height);
        }

        // Any button, pressed or released.
        if (event == PIQ_MOUSE_BUTTON) {
            break;
        }
    }

    PIQ_free_window();
    return 0;
}
