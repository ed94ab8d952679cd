/* mon_programme - a program of my own, made with PIQ.
 * Build it with build.bat (or mingw32-make), then run mon_programme.exe.
 * Change it, save it, build and run it again. Every function of the
 * library: include/piq/piq.h. */
#include <piq.h>

int SDL_main(int argc, char** argv)
{
    (void)argc; /* this program does not use its command line */
    (void)argv;

    /* 1. Create the window: title, icon title, width and height in pixels. */
    PIQ_create_window("mon_programme", "mon_programme", 640, 480);

    /* 2. Draw into the back buffer: x and y from the top-left corner, then
     *    the colour. Nothing shows yet. */
    PIQ_draw_filled_circle(320, 240, 80, PIQ_COLOR_SKY_BLUE);
    PIQ_draw_text(10, 10, "Bonjour ! Appuyez sur une touche pour finir.", PIQ_COLOR_WHITE);

    /* 3. Show what was drawn. Without this line the window stays black. */
    PIQ_actualise_window();

    /* 4. Wait until a key is pressed (closing the window ends the program too). */
    PIQ_wait_keyboard(NULL, NULL, NULL);

    /* 5. Close the window before the end. */
    PIQ_free_window();
    return 0;
}
