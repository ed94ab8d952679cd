/* Image files loaded again and again, each decoded with SDL_image and
 * converted to the display format (with alpha when the file has some), as a
 * program does before drawing them, then freed. One repetition loads every
 * file given. Metric: mean milliseconds a repetition.
 *   load_image VARIANT WORKLOAD REPETITIONS FILE... */
#include <SDL_image.h>

#include "peer.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_image", NULL};
    const int variant = peer_variant(argc, argv, variants);
    if (argc < 5) {
        fprintf(stderr, "usage: %s VARIANT WORKLOAD REPETITIONS FILE...\n", argv[0]);
        return 2;
    }
    const int reps = peer_count(argc, argv, 3, 1);
    SDL_Surface* screen = peer_window("load_image");
    double sum = 0, min = 1e9;
    for (int rep = 0; rep < reps; ++rep) {
        peer_drain();
        double t0 = peer_now();
        for (int i = 4; i < argc; ++i) {
            SDL_Surface* loaded = IMG_Load(argv[i]);
            if (!loaded) peer_fail(argv[i]);
            SDL_Surface* ready =
                loaded->format->Amask ? SDL_DisplayFormatAlpha(loaded) : SDL_DisplayFormat(loaded);
            if (!ready) peer_fail("SDL_DisplayFormat");
            SDL_FreeSurface(loaded);
            SDL_FreeSurface(ready);
        }
        double ms = (peer_now() - t0) * 1000.0;
        sum += ms;
        if (ms < min) min = ms;
    }
    SDL_Flip(screen);
    printf("workload=%s impl=%s metric=%.3f unit=ms_per_rep frames=%d min_ms=%.3f\n", argv[2],
           variants[variant], sum / reps, reps, min);
    return 0;
}
