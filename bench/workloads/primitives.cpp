// Opaque primitives over a cleared window, every frame: 40 circle outlines
// and 40 lines, 20 filled ellipses and 20 filled hexagons, then 300 single
// points. The shapes move from frame to frame. Metric: frames per second.
// argv[1]: the number of frames.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 1000);

    PIQ_create_window("primitives", "primitives", 640, 480);
    // A hexagon of radius 20 around its centre.
    const int hex_x[6] = {20, 10, -10, -20, -10, 10}, hex_y[6] = {0, 17, 17, 0, -17, -17};

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        const int o = frame % 40;
        for (int i = 0; i < 40; ++i) {
            const int x = 20 + (i * 83 + 5 * o) % 600, y = 20 + (i * 59 + 3 * o) % 440;
            const PIQ_Color c = PIQ_rgba((i * 67) % 256, (i * 131) % 256, (i * 197) % 256, 255);
            PIQ_draw_circle(x, y, 12 + i % 20, c);
            PIQ_draw_line(x - 40, y + 30, x + 40, y - 30, c);
            if (i >= 20) continue;
            PIQ_draw_filled_ellipse(x + 10, y + 10, 30, 14, c);
            int xs[6], ys[6];
            for (int k = 0; k < 6; ++k) xs[k] = x - 10 + hex_x[k], ys[k] = y - 10 + hex_y[k];
            PIQ_draw_filled_polygon(xs, ys, 6, c);
        }
        for (int j = 0; j < 300; ++j)
            PIQ_draw_point((j * 37 + frame * 3) % 640, (j * 53 + frame * 2) % 480,
                           PIQ_rgba(255, 255, (j * 5) % 256, 255));
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=primitives impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_window();
    return 0;
}
