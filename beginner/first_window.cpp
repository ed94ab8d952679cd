// beginner 1 - hello world
// The shortest life of a PIQ program: open a window, write a greeting into
// it, show it for ten seconds, close it.
#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_create_window("beginner - 1 - hello world", "hello world", 640, 480);

    PIQ_draw_text(10, 120, "Bonjour !", PIQ_rgba(255, 0, 255, 255));

    // Nothing is visible until the window is actualised.
    PIQ_actualise_window();

    PIQ_wait_seconds(10);

    PIQ_free_window();
    return 0;
}
