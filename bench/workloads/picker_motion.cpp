// The colour picker program's own motion path, on its own functions
// (picker_program.hpp): the costly picture is drawn and saved once, then for
// each of 2000 pointer motions, along a path that crosses the triangle, the
// space around it and the bar, the program restores the picture, fills the
// box of the colour under the pointer, writes its values and presents. Metric: motions a second.
// argv[1]: the number of motions.
#include <cmath>

#include "../picker_program.hpp"
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int motions = workload::count_argument(argc, argv, 1, 2000);
    Graphics graphics = picker_graphics();
    Color picked = {128, 128, 0};
    Point cursor = {0, 0};

    PIQ_create_window("picker_motion", "picker_motion", 640, 480);
    draw_background(&graphics, &picked, &picked);
    draw_foreground(&cursor, &graphics, &picked);

    const double t0 = workload::now_s();
    for (int i = 0; i < motions; ++i) {
        workload::drain_events();
        cursor.x = 320 + static_cast<int>(300 * std::sin(i * 0.013));
        cursor.y = 240 + static_cast<int>(235 * std::sin(i * 0.021));
        draw_foreground(&cursor, &graphics, &picked);
    }
    const double t1 = workload::now_s();

    std::printf("workload=picker_motion impl=piq metric=%.1f unit=fps frames=%d\n", motions / (t1 - t0),
                motions);
    PIQ_free_window();
    return 0;
}
