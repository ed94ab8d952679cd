// A 420 x 300 photo loaded once; every frame a copy of the whole, resized
// with its proportions to a width going from 64 to 640 pixels, drawn at the
// top-left corner of a cleared window and freed. Metric: frames per second.
// argv[1]: the number of frames; argv[2]: the photo.
#include "common.hpp"

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 600);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FRAMES PHOTO\n", argv[0]);
        return 2;
    }
    PIQ_create_window("copy_resize", "copy_resize", 640, 480);
    PIQ_Image photo = PIQ_load_image(argv[2]);
    if (!photo) {
        std::fprintf(stderr, "%s\n", PIQ_get_last_error());
        return 1;
    }
    int width = 0, height = 0;
    PIQ_get_image_size(photo, &width, &height);

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));
        PIQ_Image sized = PIQ_copy_partial_image(photo, 0, 0, width, height);
        PIQ_resize_image_with_proportions(sized, 64 + (frame * 7) % 577, -1);
        PIQ_draw_image(sized, 0, 0);
        PIQ_free_image(sized);
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=copy_resize impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_image(photo);
    PIQ_free_window();
    return 0;
}
