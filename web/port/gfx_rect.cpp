// Opaque circle outlines, the one shape the library asks SDL_gfx for,
// drawn into a surface's memory the way Debian's SDL_gfx draws them on the
// desktop, for the browser build (the emulation's own draws on its canvas
// with the browser's blending, or not at all). Colours are 0xRRGGBBAA.
// tests/web/gfx_rect_dump compares this with SDL_gfx.
#include <SDL/SDL.h>
#ifdef __EMSCRIPTEN__
#include "web_surface.h"  // its surfaces are the browser build's own
#endif

namespace {

void put(SDL_Surface* s, int x, int y, Uint32 mapped)
{
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = mapped;
}

}  // namespace

extern "C" {

// A circle's outline, opaque colours only (the library blends the others
// itself): the midpoint circle, its eight octants plotted point by point
// within the clip rectangle.
int circleColor(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 r, Uint32 color)
{
    if (!s || r < 0 || (color & 0xFF) != 0xFF) return -1;
    const SDL_Rect& c = s->clip_rect;
    if (c.w == 0 || c.h == 0) return 0;
    if (x + r < c.x || x - r > c.x + c.w - 1 || y + r < c.y || y - r > c.y + c.h - 1) return 0;
    const Uint32 mapped = SDL_MapRGBA(s->format, (color >> 24) & 0xFF, (color >> 16) & 0xFF,
                                      (color >> 8) & 0xFF, 0xFF);
    auto plot = [&](int px, int py) {
        if (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h) put(s, px, py, mapped);
    };
    int cx = 0, cy = r, df = 1 - r, d_e = 3, d_se = -2 * r + 5;
    do {
        if (cx > 0) {
            plot(x - cx, y + cy);
            plot(x + cx, y + cy);
            plot(x - cx, y - cy);
            plot(x + cx, y - cy);
        } else {
            plot(x, y - cy);
            plot(x, y + cy);
        }
        if (cx > 0 && cx != cy) {
            plot(x - cy, y + cx);
            plot(x + cy, y + cx);
            plot(x - cy, y - cx);
            plot(x + cy, y - cx);
        } else if (cx == 0) {
            plot(x - cy, y);
            plot(x + cy, y);
        }
        if (df < 0) {
            df += d_e;
            d_e += 2;
            d_se += 2;
        } else {
            df += d_se;
            d_e += 2;
            d_se += 4;
            --cy;
        }
        ++cx;
    } while (cx <= cy);
    return 0;
}

}  // extern "C"
