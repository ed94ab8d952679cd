// Surfaces in the library's RGBA format (see surface.hpp).
#include "surface/surface.hpp"

namespace piq {

SurfacePtr make_rgba_surface(int width, int height)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 rmask = 0xFF000000, gmask = 0x00FF0000, bmask = 0x0000FF00, amask = 0x000000FF;
#else
    // A little-endian host stores the low byte first, so red's mask is the low byte here and the
    // top byte in the other branch; both give red first in memory.
    const Uint32 rmask = 0x000000FF, gmask = 0x0000FF00, bmask = 0x00FF0000, amask = 0xFF000000;
#endif
    if (width <= 0 || height <= 0) return nullptr;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, rmask, gmask,
                                           bmask, amask));
}

}  // namespace piq
