// 240 frames paced at 24 frames per second; each frame clears and presents
// the window. Metric: the achieved rate; also the mean and 99th percentile
// (nearest rank) of each period's distance from 1/24 s.
#include <algorithm>
#include <cmath>

#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = 240, rate = 24;
    static double stamp[frames + 1], dev_ms[frames];
    double sum_dev = 0;

    PIQ_create_window("pacing", "pacing", 640, 480);
    PIQ_change_frame_rate(rate);
    for (int i = 0; i < frames; ++i) {
        stamp[i] = workload::now_s();
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        PIQ_actualise_window();
        PIQ_delay_according_to_frame_rate();
    }
    stamp[frames] = workload::now_s();

    for (int i = 0; i < frames; ++i) {
        dev_ms[i] = std::fabs((stamp[i + 1] - stamp[i]) - 1.0 / rate) * 1000.0;
        sum_dev += dev_ms[i];
    }
    std::sort(dev_ms, dev_ms + frames);
    std::printf("workload=pacing impl=piq metric=%.3f unit=fps frames=%d mean_abs_dev_ms=%.3f "
                "p99_abs_dev_ms=%.3f\n",
                frames / (stamp[frames] - stamp[0]), frames, sum_dev / frames,
                dev_ms[static_cast<int>(std::ceil(0.99 * frames)) - 1]);
    PIQ_free_window();
    return 0;
}
