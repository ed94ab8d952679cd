// A palette of 752 small filled rectangles redrawn every frame. Metric:
// frames per second. argv[1]: the number of frames.
#include "common.hpp"

// Divides the frame count by the time of the whole loop, event drains and presents included;
// creating the window stays outside the measured interval.
int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 2000);

    PIQ_create_window("palette", "palette", 640, 480);
    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        for (int i = 0; i < 752; ++i) {
            // Cells run 27 to a row, so 752 of them span 621x476 pixels and the 28th row holds 23.
            // Cell 751 lands at (506, 459) with colour (255, 238, 170).
            PIQ_draw_filled_rectangle(23 * (i % 27), 17 * (i / 27), 23, 17,
                                      PIQ_rgba((i % 16) * 17, ((i / 16) % 16) * 17,
                                               (i / 256) * 85, 255));
        }
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=palette impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_window();
    return 0;
}
