// The vocabulary of pixels shared by the window and everything that draws
// into it: the surface type, rows, the colour components, the 32-bit format
// test, and the conversions between the library's one rectangle (Rect,
// pure/rect.hpp) and SDL's.
#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "piq.h"
#include "pure/rect.hpp"

namespace piq {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new 32-bit RGBA surface in the library's pixel format (R, G, B, A bytes
// in memory order, whatever the host's endianness), with per-pixel alpha;
// null for an empty size or when memory runs out.
SurfacePtr make_rgba_surface(int width, int height);

// A row of a 32-bit surface.
inline Uint32* row_of(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Whether pixels of this format can be written as 32-bit words, a byte per
// channel (red, green and blue each a whole byte, no palette): what the
// library's rasterizers and the direct points need. The window's buffer is
// asked for in 32 bits, which every SDL gives in that way.
inline bool byte_channels(const SDL_PixelFormat* f)
{
    return f->BytesPerPixel == 4 && !f->palette && !f->Rloss && !f->Gloss && !f->Bloss && f->Rshift % 8 == 0 &&
           f->Gshift % 8 == 0 && f->Bshift % 8 == 0;
}

// Colour components.
inline Uint8 red_of(PIQ_Color c) { return static_cast<Uint8>(c >> 24); }
inline Uint8 green_of(PIQ_Color c) { return static_cast<Uint8>(c >> 16); }
inline Uint8 blue_of(PIQ_Color c) { return static_cast<Uint8>(c >> 8); }
inline Uint8 alpha_of(PIQ_Color c) { return static_cast<Uint8>(c); }

// SDL's rectangle as the library's, and back (for an SDL call; the
// rectangle must lie within SDL's 16-bit range, as any part of a window
// does).
inline Rect rect_of(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
inline SDL_Rect sdl_rect_of(const Rect& r)
{
    return {static_cast<Sint16>(r.x0), static_cast<Sint16>(r.y0), static_cast<Uint16>(r.x1 - r.x0),
            static_cast<Uint16>(r.y1 - r.y0)};
}

}  // namespace piq
