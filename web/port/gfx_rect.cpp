// Points, horizontal and vertical lines, filled boxes and opaque circle
// outlines, drawn into a surface's memory the way Debian's SDL_gfx draws
// them on the desktop, for the browser build (the emulation's own draw on its canvas with the
// browser's blending, or not at all). Colours are 0xRRGGBBAA; a colour that
// is not opaque is blended as SDL_gfx blends it: each channel moves from
// the pixel's value towards the colour's by alpha/256, in the surface's own
// bit layout. tests/web/gfx_rect_dump compares this with SDL_gfx.
#include <SDL/SDL.h>
#ifdef __EMSCRIPTEN__
#include "web_surface.h"  // its surfaces are the browser build's own
#endif

#include <algorithm>

namespace {

Uint32 blend_channel(Uint32 dst, Uint32 src, Uint32 mask, Uint32 alpha)
{
    return ((dst & mask) + ((((src & mask) - (dst & mask)) * alpha) >> 8)) & mask;
}

void put(SDL_Surface* s, int x, int y, Uint32 mapped, Uint32 alpha)
{
    Uint32* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
    if (alpha == 255) {
        *pixel = mapped;
        return;
    }
    const SDL_PixelFormat* f = s->format;
    const Uint32 d = *pixel;
    Uint32 result = blend_channel(d, mapped, f->Rmask, alpha) | blend_channel(d, mapped, f->Gmask, alpha) |
                    blend_channel(d, mapped, f->Bmask, alpha);
    if (f->Amask) result |= blend_channel(d, mapped, f->Amask, alpha);
    *pixel = result;
}

// Fills the box from (x1, y1) to (x2, y2), both included, within the clip
// rectangle. Only 32-bit surfaces: the library draws on nothing else.
int fill(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 color)
{
    if (!s || s->format->BytesPerPixel != 4) return -1;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const SDL_Rect& c = s->clip_rect;
    if (c.w == 0 || c.h == 0) return 0;
    x1 = std::max<int>(x1, c.x);
    y1 = std::max<int>(y1, c.y);
    x2 = std::min<int>(x2, c.x + c.w - 1);
    y2 = std::min<int>(y2, c.y + c.h - 1);
    if (x1 > x2 || y1 > y2) return 0;
    const Uint32 alpha = color & 0xFF;
    const Uint32 mapped = SDL_MapRGBA(s->format, (color >> 24) & 0xFF, (color >> 16) & 0xFF,
                                      (color >> 8) & 0xFF, alpha);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return -1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) put(s, x, y, mapped, alpha);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return 0;
}

}  // namespace

extern "C" {

int pixelColor(SDL_Surface* s, Sint16 x, Sint16 y, Uint32 color) { return fill(s, x, y, x, y, color); }
int hlineColor(SDL_Surface* s, Sint16 x1, Sint16 x2, Sint16 y, Uint32 color) { return fill(s, x1, y, x2, y, color); }
int vlineColor(SDL_Surface* s, Sint16 x, Sint16 y1, Sint16 y2, Uint32 color) { return fill(s, x, y1, x, y2, color); }
int boxColor(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 color)
{
    return fill(s, x1, y1, x2, y2, color);
}

// A circle's outline, opaque colours only (the library blends the others
// itself): the midpoint circle, its eight octants plotted point by point
// within the clip rectangle.
int circleColor(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 r, Uint32 color)
{
    if (!s || r < 0 || (color & 0xFF) != 0xFF) return -1;
    if (r == 0) return pixelColor(s, x, y, color);
    const SDL_Rect& c = s->clip_rect;
    if (c.w == 0 || c.h == 0) return 0;
    if (x + r < c.x || x - r > c.x + c.w - 1 || y + r < c.y || y - r > c.y + c.h - 1) return 0;
    const Uint32 mapped = SDL_MapRGBA(s->format, (color >> 24) & 0xFF, (color >> 16) & 0xFF,
                                      (color >> 8) & 0xFF, 0xFF);
    auto plot = [&](int px, int py) {
        if (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h) put(s, px, py, mapped, 255);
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
