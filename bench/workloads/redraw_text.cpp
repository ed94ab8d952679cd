// Text redrawn every frame: a counter that changes each millisecond, a
// fixed date and a clock line that changes each second, over a cleared
// window. Metric: frames per second. argv[1]: the number of frames.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 3000);
    const PIQ_Color green = PIQ_rgba(0, 255, 0, 255);
    char time_line[128], clock_line[128];

    PIQ_create_window("redraw_text", "redraw_text", 640, 480);
    PIQ_get_size_of_text("x", nullptr, nullptr);  // opens the default font before the timing

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        int seconds = 0;
        workload::drain_events();
        PIQ_get_date(&seconds, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        std::snprintf(time_line, sizeof time_line,
                      "Temps écoulé depuis le debut du programme : %d ms", PIQ_get_time());
        std::snprintf(clock_line, sizeof clock_line, "Heure :  3 h 05 : %.2d", seconds);

        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        PIQ_draw_text(10, 120, time_line, green);
        PIQ_draw_text(10, 240, "Date :  Mardi, 22 Décembre 2026", green);
        PIQ_draw_text(10, 260, clock_line, green);
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=redraw_text impl=piq metric=%.1f unit=fps frames=%d\n",
                frames / (t1 - t0), frames);
    PIQ_free_window();
    return 0;
}
