// Thirty lines of text that all change every frame (object positions and
// speeds), over a cleared window. Metric: frames per second. argv[1]: the
// number of frames.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 1000);
    char line[160];

    PIQ_create_window("many_texts", "many_texts", 640, 480);
    PIQ_get_size_of_text("x", nullptr, nullptr);  // opens the default font before the timing

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        for (int k = 0; k < 30; ++k) {
            std::snprintf(line, sizeof line, "Objet %02d : x = %d, y = %d, vitesse = %d.%02d m/s", k,
                          (frame * 7 + k * 31) % 640, (frame * 3 + k * 17) % 480, (frame + k) % 10,
                          (frame * 13 + k) % 100);
            PIQ_draw_text(10, 10 + 15 * k, line, PIQ_rgba((k * 8) % 256, 255, 128, 255));
        }
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=many_texts impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_window();
    return 0;
}
