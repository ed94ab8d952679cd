// A learner's own program, in C++, built against the installed library.
#include <piq.h>

#include <cstdio>

int SDL_main(int argc, char** argv)
{
    char title[100];
    std::snprintf(title, sizeof title, "%s", argv[argc - 1]);
    PIQ_create_window(title, "mine", 320, 120);
    PIQ_draw_text(10, 10, "Bonjour !", PIQ_COLOR_MAGENTA);
    PIQ_actualise_window();
    PIQ_wait_mouse(nullptr, nullptr);
    PIQ_free_window();
    return 0;
}
