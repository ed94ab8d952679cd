/* Opaque primitives over a cleared window, every frame: 40 circle outlines
 * and 40 lines, 20 filled ellipses and 20 filled hexagons, then 300 single
 * points, all drawn with SDL_gfx; 1000 frames. The shapes move from frame
 * to frame. */
#include <SDL_gfxPrimitives.h>

#include "peer.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_gfx", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 1000);
    SDL_Surface* screen = peer_window("primitives");
    /* A hexagon of radius 20 around its centre. */
    static const Sint16 hex_x[6] = {20, 10, -10, -20, -10, 10}, hex_y[6] = {0, 17, 17, 0, -17, -17};

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        const int o = frame % 40;
        for (int i = 0; i < 40; ++i) {
            const int x = 20 + (i * 83 + 5 * o) % 600, y = 20 + (i * 59 + 3 * o) % 440;
            const Uint8 r = (Uint8)(i * 67), g = (Uint8)(i * 131), b = (Uint8)(i * 197);
            circleRGBA(screen, x, y, 12 + i % 20, r, g, b, 255);
            lineRGBA(screen, x - 40, y + 30, x + 40, y - 30, r, g, b, 255);
            if (i >= 20) continue;
            filledEllipseRGBA(screen, x + 10, y + 10, 30, 14, r, g, b, 255);
            Sint16 xs[6], ys[6];
            for (int k = 0; k < 6; ++k) xs[k] = (Sint16)(x - 10 + hex_x[k]), ys[k] = (Sint16)(y - 10 + hex_y[k]);
            filledPolygonRGBA(screen, xs, ys, 6, r, g, b, 255);
        }
        for (int j = 0; j < 300; ++j)
            pixelRGBA(screen, (j * 37 + frame * 3) % 640, (j * 53 + frame * 2) % 480, 255, 255,
                      (Uint8)(j * 5), 255);
        SDL_Flip(screen);
    }
    peer_report_fps("primitives", variants[variant], frames, t0, peer_now());
    return 0;
}
