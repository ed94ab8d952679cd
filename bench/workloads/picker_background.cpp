// The background of a colour picker: a triangle shaded between red, green
// and blue, plotted one point at a time, a grey ramp of vertical lines and a
// white rectangle. Each repetition is timed from the clear to the rectangle,
// without presenting. Metric: mean milliseconds per repetition.
#include <cmath>

#include "common.hpp"

namespace {

const int RX = 50, RY = 359, GX = 350, GY = 359, BX = 200, BY = 100;
const int expected_plotted = 39002;

// One repetition; the number of triangle points plotted.
int draw_background()
{
    int plotted = 0;
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 480; ++y) {
            double rx = RX - x, ry = RY - y;
            double gx = GX - x, gy = GY - y;
            double bx = BX - x, by = BY - y;
            double det = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx;
            double a = (by * gx - bx * gy) / det;
            double b = (bx * ry - by * rx) / det;
            double c = (gy * rx - ry * gx) / det;
            if (a < 0 || b < 0 || c < 0) continue;
            // The components in turn, as hue_picker and the peers compute them.
            const int red = static_cast<int>(std::nearbyint(a * 255));
            const int green = static_cast<int>(std::nearbyint(b * 255));
            const int blue = static_cast<int>(std::nearbyint(c * 255));
            PIQ_draw_point(x, y, PIQ_rgba(red, green, blue, 255));
            ++plotted;
        }
    }
    for (int i = 0; i < 640; ++i) {
        int v = 255 * i / 640;
        PIQ_draw_line(i, 440, i, 480, PIQ_rgba(v, v, v, 255));
    }
    PIQ_draw_filled_rectangle(520, 80, 120, 80, PIQ_rgba(255, 255, 255, 255));
    return plotted;
}

}  // namespace

int SDL_main(int argc, char** argv)
{
    const int reps = workload::count_argument(argc, argv, 1, 50);
    double sum = 0, min = 1e9;
    int plotted = 0;
    bool bad = false;

    PIQ_create_window("picker_background", "picker_background", 640, 480);
    for (int rep = 0; rep < reps; ++rep) {
        const double t0 = workload::now_s();
        plotted = draw_background();
        const double ms = (workload::now_s() - t0) * 1000.0;
        sum += ms;
        if (ms < min) min = ms;
        if (plotted != expected_plotted) bad = true;
        workload::drain_events();  // between repetitions, not timed
    }
    PIQ_actualise_window();  // the single present, after the timed repetitions

    std::printf("workload=picker_background impl=piq metric=%.3f unit=ms_per_rep frames=%d "
                "min_ms=%.3f plotted=%d\n",
                sum / reps, reps, min, plotted);
    PIQ_free_window();
    if (bad) {
        std::fprintf(stderr, "plotted point count differs from %d\n", expected_plotted);
        return 1;
    }
    return 0;
}
