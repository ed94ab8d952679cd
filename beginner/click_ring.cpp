// beginner 5 - mouse
// Waiting for a mouse click and learning where it happened: the program asks
// for a click, then draws a circle centred on the clicked point and shows it
// for one second.
#include <piq.h>

int SDL_main(int argc, char** argv)
{
    int x, y;

    PIQ_create_window("beginner - 5 - mouse", "mouse", 640, 480);

    PIQ_draw_text(10, 10,
                  "Cliquez sur la fenêtre à l'aide de la souris pour faire apparaître un cercle",
                  PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    // Blocks until a mouse button is pressed, then gives the click's position.
    PIQ_wait_mouse(&x, &y);

    // The circle is drawn over the prompt, which stays.
    PIQ_draw_circle(x, y, 30, PIQ_rgba(255, 0, 0, 255));
    PIQ_actualise_window();

    PIQ_wait_seconds(1);

    PIQ_free_window();
    return 0;
}
