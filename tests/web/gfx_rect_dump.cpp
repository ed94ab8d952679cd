// Draws a table of circles with SDL_gfx's circleColor on 32-bit
// surfaces (with and without an alpha channel, clipped and not) and prints
// a hash of each result's colour channels. (On a surface with an alpha
// channel, SDL_gfx also moves that channel by a table of its own; the
// browser's screen is such a surface, but its canvas is opaque, so that
// channel is never seen and is left out.) Built twice: against Debian's SDL_gfx, and against
// the browser build's own (web/port/gfx_rect.cpp); the outputs must be the
// same.
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

#include <cstdint>
#include <cstdio>

namespace {

struct Shape {
    const char* what;
    int kind;  // 4: a circle (opaque colours)
    int a, b, c, d;
};

const Shape shapes[] = {
    {"circle", 4, 20, 15, 9, 0},
    {"circle radius 1", 4, 5, 5, 1, 0},
    {"circle radius 0", 4, 5, 5, 0, 0},
    {"circle past the edges", 4, 2, 3, 17, 0},
    {"circle around the surface", 4, 20, 15, 40, 0},
    {"circle off the surface", 4, -30, 10, 5, 0},
    {"circle large", 4, 20, 15, 23, 0},
};

const Uint32 colours[] = {0xFF00FFFF, 0x123456FF, 0xFF000080, 0x00FF0001, 0x8040C0FE, 0xFFFFFF00, 0x00000040};

std::uint64_t hash(const SDL_Surface* s)
{
    const Uint32 colour_bits = ~s->format->Amask;
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            h ^= row[x] & colour_bits;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

int main()
{
    struct Format {
        const char* name;
        Uint32 r, g, b, a;
    } formats[] = {{"XRGB", 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
                   {"RGBA bytes", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}};
    for (const Format& f : formats) {
        for (int clipped = 0; clipped < 2; ++clipped) {
            for (const Shape& shape : shapes) {
                std::printf("%s%s %s:", f.name, clipped ? " clipped" : "", shape.what);
                for (Uint32 colour : colours) {
                    // Circles: opaque colours only, the only ones the library
                    // asks SDL_gfx for.
                    if (shape.kind == 4 && (colour & 0xFF) != 0xFF) continue;
                    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, f.r, f.g, f.b, f.a);
                    // A background with every channel in use, so that blending shows.
                    for (int y = 0; y < s->h; ++y)
                        for (int x = 0; x < s->w; ++x)
                            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                                0x9F3A10C7u ^ static_cast<Uint32>(x * 2654435761u + y * 40503u);
                    if (clipped) {
                        SDL_Rect clip{3, 2, 25, 12};
                        SDL_SetClipRect(s, &clip);
                    }
                    circleColor(s, shape.a, shape.b, shape.c, colour);
                    std::printf(" %016llx", static_cast<unsigned long long>(hash(s)));
                    SDL_FreeSurface(s);
                }
                std::printf("\n");
            }
        }
    }
    return 0;
}
