// A box of seven lines of text (the last one empty) redrawn every frame, as
// a key inspector shows it: the library measures the lines, fills the box
// and draws each line. The box is placed so that its lines start at
// (10, 160) and follow each other 6 pixels apart. Metric: frames per second.
// argv[1]: the number of frames.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 2000);
    const char* text = "Information sur la touche:\n"
                       "-------------------------\n"
                       "Sym : PIQ_KEYBOARD_a \n"
                       "Mod : PIQ_KEYBOARD_KMOD_NONE \n"
                       "Unicode : 97 \n"
                       "Caractère : a \n";
    const PIQ_Color black = PIQ_rgba(0, 0, 0, 255);

    PIQ_create_window("text_box", "text_box", 640, 480);
    // The adapted box keeps a margin (its border included) around the lines:
    // half the width of the box of an empty text. Its corner goes that far
    // above and left of the first line. (This also opens the default font
    // before the timing.)
    int empty_width = 0;
    PIQ_get_size_of_adapted_text_box("", 6, &empty_width, nullptr);
    const int padding = empty_width / 2;

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, black);
        PIQ_draw_adapted_text_box(10 - padding, 160 - padding, text, 6, black,
                                  PIQ_rgba(0, 255, 0, 255), black, PIQ_TEXT_LEFT);
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=text_box impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_window();
    return 0;
}
