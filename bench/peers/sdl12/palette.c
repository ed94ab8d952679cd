/* 752 filled 23x17 rectangles in a grid, every frame over a cleared window;
 * 2000 frames. sdl12_fillrect uses SDL_FillRect, sdl12_gfx boxRGBA. */
#include <SDL_gfxPrimitives.h>

#include "peer.h"

/* Times a loop that drains events, clears, fills the grid and presents, leaving window setup
   outside the measured span. */
int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_fillrect", "sdl12_gfx", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 2000);
    SDL_Surface* screen = peer_window("palette");
    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        for (int i = 0; i < 752; ++i) {
            /* The grid fits the 640x480 window: the last cell, i = 751, starts at (506, 459) and
               ends above row 476. */
            int x = 23 * (i % 27), y = 17 * (i / 27);
            /* Base-16 digits of i keep every colour distinct: 751 gives 255, 238, 170. */
            int r = (i % 16) * 17, g = ((i / 16) % 16) * 17, b = (i / 256) * 85;
            if (variant == 0) {
                SDL_Rect rect = {(Sint16)x, (Sint16)y, 23, 17};
                SDL_FillRect(screen, &rect, peer_rgb(screen, r, g, b));
            } else {
                /* boxRGBA includes both corners, so +22 and +16 cover the same 23x17 pixels. */
                boxRGBA(screen, x, y, x + 22, y + 16, r, g, b, 255);
            }
        }
        SDL_Flip(screen);
    }
    peer_report_fps("palette", variants[variant], frames, t0, peer_now());
    return 0;
}
