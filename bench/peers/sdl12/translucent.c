/* Translucent primitives (alpha 128) over a cleared window, every frame:
 * 40 filled circles, 40 filled rectangles and 40 lines, then 20 each of
 * circle outlines, ellipse outlines, filled ellipses and filled triangles,
 * all drawn with SDL_gfx, which blends them; 1000 frames. The shapes move a
 * little from frame to frame. */
#include <SDL_gfxPrimitives.h>

#include "peer.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_gfx", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 1000);
    SDL_Surface* screen = peer_window("translucent");

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        const int o = frame % 20;
        for (int i = 0; i < 40; ++i) {
            const int x = 20 + (i * 83 + 5 * o) % 600, y = 20 + (i * 59 + 3 * o) % 440;
            const Uint8 r = (Uint8)(i * 67), g = (Uint8)(i * 131), b = (Uint8)(i * 197);
            filledCircleRGBA(screen, x, y, 24, r, g, b, 128);
            boxRGBA(screen, x - 30, y - 18, x + 29, y + 17, r, g, b, 128);
            lineRGBA(screen, x - 40, y + 30, x + 40, y - 30, r, g, b, 128);
            if (i >= 20) continue;
            circleRGBA(screen, x, y, 32, r, g, b, 128);
            ellipseRGBA(screen, x, y, 44, 22, r, g, b, 128);
            filledEllipseRGBA(screen, x + 10, y + 10, 30, 14, r, g, b, 128);
            const Sint16 xs[3] = {(Sint16)x, (Sint16)(x + 28), (Sint16)(x - 28)};
            const Sint16 ys[3] = {(Sint16)(y - 30), (Sint16)(y + 20), (Sint16)(y + 20)};
            filledPolygonRGBA(screen, xs, ys, 3, r, g, b, 128);
        }
        SDL_Flip(screen);
    }
    peer_report_fps("translucent", variants[variant], frames, t0, peer_now());
    return 0;
}
