// 200 sprites with soft alpha edges blended over a two-colour background
// every frame. The 79x79 sprite is made here and written to a temporary PNG
// file, so that it reaches the window through PIQ_load_image as a program's
// pictures do. Metric: frames per second. argv[1]: the number of frames.
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "common.hpp"

namespace {

const int size = 79;

// Colour (3x, 3y, 200); alpha 255 within radius 31 of (39,39), 0 from 39 on,
// nearbyint(255*(39-d)/8) between. Written as 8-bit RGBA; false on failure.
bool write_sprite(const char* path)
{
    std::vector<png_byte> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::sqrt(static_cast<double>((x - 39) * (x - 39) + (y - 39) * (y - 39)));
            int alpha = d <= 31 ? 255 : d >= 39 ? 0 : static_cast<int>(std::nearbyint(255 * (39 - d) / 8));
            png_byte* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<png_byte>(3 * x);
            p[1] = static_cast<png_byte>(3 * y);
            p[2] = 200;
            p[3] = static_cast<png_byte>(alpha);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int SDL_main(int argc, char** argv)
{
    const int frames = workload::count_argument(argc, argv, 1, 1000);

    PIQ_create_window("sprites", "sprites", 640, 480);
    char path[] = "/tmp/piq-sprite-XXXXXX.png";
    int fd = mkstemps(path, 4);
    if (fd < 0) {
        std::perror("mkstemps");
        return 1;
    }
    close(fd);
    bool written = write_sprite(path);
    PIQ_Image sprite = written ? PIQ_load_image(path) : nullptr;
    unlink(path);
    if (!sprite) {
        std::fprintf(stderr, "no sprite: %s\n", written ? PIQ_get_last_error() : "PNG not written");
        return 1;
    }

    const double t0 = workload::now_s();
    for (int frame = 0; frame < frames; ++frame) {
        workload::drain_events();
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(165, 42, 42, 255));
        PIQ_draw_filled_rectangle(320, 0, 320, 480, PIQ_rgba(255, 255, 0, 255));
        for (int i = 0; i < 200; ++i) PIQ_draw_image(sprite, 29 * (i % 20), 44 * (i / 20));
        PIQ_actualise_window();
    }
    const double t1 = workload::now_s();

    std::printf("workload=sprites impl=piq metric=%.1f unit=fps frames=%d\n", frames / (t1 - t0),
                frames);
    PIQ_free_image(sprite);
    PIQ_free_window();
    return 0;
}
