// Translucent primitives (alpha 128) over a cleared window, every frame:
// 40 filled circles, 40 filled rectangles and 40 lines, then 20 each of
// circle outlines, ellipse outlines, filled ellipses and filled triangles.
// The shapes move a little from frame to frame. Metric: frames per second.
// argv[1]: the number of frames.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 1000);

    PIQ_create_window("translucent", "translucent", 640, 480);

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        const int o = frame % 20;
        for (int i = 0; i < 40; ++i) {
            const int x = 20 + (i * 83 + 5 * o) % 600, y = 20 + (i * 59 + 3 * o) % 440;
            const PIQ_Color c = PIQ_rgba((i * 67) % 256, (i * 131) % 256, (i * 197) % 256, 128);
            PIQ_draw_filled_circle(x, y, 24, c);
            PIQ_draw_filled_rectangle(x - 30, y - 18, 60, 36, c);
            PIQ_draw_line(x - 40, y + 30, x + 40, y - 30, c);
            if (i >= 20) continue;
            PIQ_draw_circle(x, y, 32, c);
            PIQ_draw_ellipse(x, y, 44, 22, c);
            PIQ_draw_filled_ellipse(x + 10, y + 10, 30, 14, c);
            const int xs[3] = {x, x + 28, x - 28}, ys[3] = {y - 30, y + 20, y + 20};
            PIQ_draw_filled_polygon(xs, ys, 3, c);
        }
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=translucent impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_window();
    return 0;
}
