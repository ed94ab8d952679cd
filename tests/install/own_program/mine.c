/* A learner's own program, in C, built against the installed library. */
#ifdef MINE_BY_FOLDER
#include <piq/piq.h> /* the header named by its installed folder */
#else
#include <piq.h>
#endif

int SDL_main(int argc, char** argv)
{
    PIQ_create_window(argv[argc - 1], "mine", 320, 120);
    PIQ_draw_text(10, 10, "Bonjour !", PIQ_COLOR_MAGENTA);
    PIQ_actualise_window();
    PIQ_wait_mouse(NULL, NULL);
    PIQ_free_window();
    return 0;
}
