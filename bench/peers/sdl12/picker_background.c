/* The background of a colour picker, 50 repetitions, each timed from the
 * clear to the rectangle without presenting: a triangle shaded between red,
 * green and blue plotted one pixel at a time, a grey ramp of vertical lines
 * and a white rectangle. sdl12_gfx plots with pixelRGBA; sdl12_direct
 * writes into the locked surface. Metric: mean milliseconds a repetition. */
#include <SDL_gfxPrimitives.h>
#include <math.h>

#include "peer.h"

enum { RX = 50, RY = 359, GX = 350, GY = 359, BX = 200, BY = 100, EXPECTED = 39002 };

static int draw(SDL_Surface* screen, int direct)
{
    int plotted = 0;
    SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
    if (direct && SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
    Uint32* pixels = (Uint32*)screen->pixels;
    const int stride = screen->pitch / 4;
    for (int x = 0; x < 640; ++x) {
        for (int y = 0; y < 480; ++y) {
            double rx = RX - x, ry = RY - y, gx = GX - x, gy = GY - y, bx = BX - x, by = BY - y;
            double det = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx;
            double a = (by * gx - bx * gy) / det;
            double b = (bx * ry - by * rx) / det;
            double c = (gy * rx - ry * gx) / det;
            if (a < 0 || b < 0 || c < 0) continue;
            int r = (int)nearbyint(a * 255), g = (int)nearbyint(b * 255), bl = (int)nearbyint(c * 255);
            if (direct)
                pixels[y * stride + x] = SDL_MapRGB(screen->format, r, g, bl);
            else
                pixelRGBA(screen, x, y, r, g, bl, 255);
            ++plotted;
        }
    }
    if (direct && SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    for (int i = 0; i < 640; ++i) {
        int v = 255 * i / 640;
        vlineRGBA(screen, i, 440, 480, v, v, v, 255);
    }
    boxRGBA(screen, 520, 80, 639, 159, 255, 255, 255, 255);
    return plotted;
}

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_gfx", "sdl12_direct", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int reps = peer_count(argc, argv, 2, 50);
    SDL_Surface* screen = peer_window("picker_background");
    double sum = 0, min = 1e9;
    int plotted = 0, bad = 0;
    for (int rep = 0; rep < reps; ++rep) {
        double t0 = peer_now();
        plotted = draw(screen, variant == 1);
        double ms = (peer_now() - t0) * 1000.0;
        sum += ms;
        if (ms < min) min = ms;
        if (plotted != EXPECTED) bad = 1;
        peer_drain();
    }
    SDL_Flip(screen);
    printf("workload=picker_background impl=%s metric=%.3f unit=ms_per_rep frames=%d min_ms=%.3f plotted=%d\n",
           variants[variant], sum / reps, reps, min, plotted);
    return bad;
}
