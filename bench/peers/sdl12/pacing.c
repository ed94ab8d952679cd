/* 240 frames at 24 frames a second, each clearing and presenting the
 * window. sdl12_naive waits 1000/24 ms with SDL_Delay; sdl12_gfx_framerate
 * uses SDL_gfx's frame-rate manager. Metric: the achieved rate; also the
 * mean and the 99th percentile (nearest rank) of each period's distance
 * from 1/24 s. */
#include <SDL_framerate.h>
#include <math.h>

#include "peer.h"

enum { FRAMES = 240, RATE = 24 };

static int by_value(const void* a, const void* b)
{
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_naive", "sdl12_gfx_framerate", NULL};
    const int variant = peer_variant(argc, argv, variants);
    SDL_Surface* screen = peer_window("pacing");
    static double stamp[FRAMES + 1], dev[FRAMES];
    FPSmanager manager;
    if (variant == 1) {
        SDL_initFramerate(&manager);
        SDL_setFramerate(&manager, RATE);
    }
    for (int i = 0; i < FRAMES; ++i) {
        stamp[i] = peer_now();
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        SDL_Flip(screen);
        if (variant == 1)
            SDL_framerateDelay(&manager);
        else
            SDL_Delay(1000 / RATE);
    }
    stamp[FRAMES] = peer_now();
    double sum = 0;
    for (int i = 0; i < FRAMES; ++i) {
        dev[i] = fabs((stamp[i + 1] - stamp[i]) - 1.0 / RATE) * 1000.0;
        sum += dev[i];
    }
    qsort(dev, FRAMES, sizeof dev[0], by_value);
    printf("workload=pacing impl=%s metric=%.3f unit=fps frames=%d mean_abs_dev_ms=%.3f p99_abs_dev_ms=%.3f\n",
           variants[variant], FRAMES / (stamp[FRAMES] - stamp[0]), FRAMES, sum / FRAMES,
           dev[(int)ceil(0.99 * FRAMES) - 1]);
    return 0;
}
