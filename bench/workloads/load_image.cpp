// Image files loaded again and again and freed; one repetition loads every
// file given. Metric: mean milliseconds a repetition.
//   load_image WORKLOAD REPETITIONS FILE...
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WORKLOAD REPETITIONS FILE...\n", argv[0]);
        return 2;
    }
    const int reps = workload::count_argument(argc, argv, 2, 1);
    double sum = 0, min = 1e9;

    PIQ_create_window("load_image", "load_image", 640, 480);
    for (int rep = 0; rep < reps; ++rep) {
        workload::drain_events();
        const double t0 = workload::now_s();
        for (int i = 3; i < argc; ++i) {
            PIQ_Image image = PIQ_load_image(argv[i]);
            if (!image) {
                std::fprintf(stderr, "%s\n", PIQ_get_last_error());
                return 1;
            }
            PIQ_free_image(image);
        }
        const double ms = (workload::now_s() - t0) * 1000.0;
        sum += ms;
        if (ms < min) min = ms;
    }
    PIQ_actualise_window();

    std::printf("workload=%s impl=piq metric=%.3f unit=ms_per_rep frames=%d min_ms=%.3f\n", argv[1],
                sum / reps, reps, min);
    PIQ_free_window();
    return 0;
}
