// Blits, fills and conversions between the 32-bit formats the library
// meets (text from SDL_ttf, its own RGBA pictures, the window), with alpha
// on and off, a colour key, clip rectangles and rectangles past the edges;
// prints a hash of each result and the rectangle the blit reports. Built
// twice: against the desktop's SDL, and with the browser build's surfaces
// (web/port/surface.cpp, -DPIQ_WEB_SURFACES); the outputs must be the same.
#include <SDL/SDL.h>
#ifdef PIQ_WEB_SURFACES
#include "web_surface.h"
#endif

#include <cstdint>
#include <cstdio>

namespace {

struct Format {
    const char* name;
    Uint32 r, g, b, a;
};

const Format text_format{"ARGB", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
const Format rgba_format{"RGBA", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
const Format xrgb_format{"XRGB", 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
const Format xbgr_format{"XBGR", 0x000000FF, 0x0000FF00, 0x00FF0000, 0};

SDL_Surface* make(const Format& f, int w, int h, Uint32 seed)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f.r, f.g, f.b, f.a);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 v = seed ^ static_cast<Uint32>(x * 2654435761u + y * 40503u + x * y * 97u);
            // Some pixels fully opaque or fully clear, as in text and pictures.
            if ((x + y) % 7 == 0) v |= 0xFF000000;
            if ((x * 3 + y) % 11 == 0) v &= 0x00FFFFFF;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = v;
        }
    SDL_UnlockSurface(s);
    return s;
}

std::uint64_t hash(const SDL_Surface* s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            h ^= reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
            h *= 1099511628211ull;
        }
    return h;
}

struct Placement {
    const char* what;
    bool whole_source;
    SDL_Rect source;
    Sint16 x, y;
    bool clipped;
};

const Placement placements[] = {
    {"whole", true, {0, 0, 0, 0}, 3, 2, false},
    {"part", false, {2, 1, 5, 4}, 0, 0, false},
    {"past the right and bottom", true, {0, 0, 0, 0}, 14, 10, false},
    {"past the left and top", true, {0, 0, 0, 0}, -4, -3, false},
    {"source part past its edges", false, {-2, -1, 30, 30}, 1, 1, false},
    {"clipped", true, {0, 0, 0, 0}, 1, 1, true},
    {"clipped from the left", false, {1, 1, 9, 7}, -2, 3, true},
};

}  // namespace

int main()
{
    // Blends between the layouts the library blends: text onto the window,
    // its pictures onto each other. (Between other layouts SDL's blend is
    // its processor-specific code's, which the library never meets: it
    // draws its pictures onto the window with its own code.)
    struct Pair {
        const Format* source;
        const Format* target;
        bool blend;
    } pairs[] = {{&text_format, &xrgb_format, true},  {&xrgb_format, &xrgb_format, true},
                 {&rgba_format, &rgba_format, true},  {&rgba_format, &xbgr_format, true},
                 {&text_format, &rgba_format, false}, {&rgba_format, &xrgb_format, false},
                 {&xrgb_format, &rgba_format, false}, {&xbgr_format, &text_format, false}};
    for (const Pair& pair : pairs) {
        const Format* sf = pair.source;
        const Format* tf = pair.target;
        {
            for (int mode = 0; mode < 3; ++mode) {  // alpha off, alpha on, colour key
                if (mode == 1 && !pair.blend) continue;
                // Narrow, and wider than the target with rows of no
                // multiple of four pixels (the vector paths and their ends).
                const int widths[] = {12, 43};
                for (const Placement& p : placements) for (int width : widths) {
                    SDL_Surface* src = make(*sf, width, 9, 0x9F3A10C7u);
                    SDL_Surface* dst = make(*tf, width + 8, 14, 0x2B7E1516u);
                    if (mode == 0) SDL_SetAlpha(src, 0, SDL_ALPHA_OPAQUE);
                    if (mode == 1) SDL_SetAlpha(src, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
                    if (mode == 2) {
                        SDL_SetAlpha(src, 0, SDL_ALPHA_OPAQUE);
                        Uint32 key = reinterpret_cast<Uint32*>(src->pixels)[1];
                        SDL_SetColorKey(src, SDL_SRCCOLORKEY, key);
                    }
                    if (p.clipped) {
                        SDL_Rect clip{2, 2, 9, 6};
                        SDL_SetClipRect(dst, &clip);
                    }
                    SDL_Rect at{p.x, p.y, 0, 0};
                    SDL_Rect source = p.source;
                    int result = SDL_BlitSurface(src, p.whole_source ? nullptr : &source, dst, &at);
                    std::printf("%s onto %s, %s, %s, %d wide: %d [%d %d %d %d] %016llx\n", sf->name, tf->name,
                                mode == 0 ? "copy" : mode == 1 ? "alpha" : "key", p.what, width, result, at.x, at.y,
                                at.w, at.h, static_cast<unsigned long long>(hash(dst)));
                    SDL_FreeSurface(src);
                    SDL_FreeSurface(dst);
                }
            }
            // A conversion: every pixel as it is, alpha included.
            SDL_Surface* src = make(*sf, 12, 9, 0x51A2B3C4u);
            SDL_Surface* like = make(*tf, 1, 1, 0);
            SDL_SetAlpha(src, 0, SDL_ALPHA_OPAQUE);
            SDL_Surface* c = SDL_ConvertSurface(src, like->format, SDL_SWSURFACE | SDL_SRCALPHA);
            std::printf("%s converted to %s: %dx%d %016llx\n", sf->name, tf->name, c->w, c->h,
                        static_cast<unsigned long long>(hash(c)));
            SDL_FreeSurface(c);
            SDL_FreeSurface(like);
            SDL_FreeSurface(src);
        }
    }
    // Fills: whole, a rectangle past the edges, within a clip rectangle.
    SDL_Surface* s = make(xrgb_format, 20, 14, 1);
    SDL_Rect r{-3, 5, 10, 20};
    SDL_FillRect(s, &r, 0x00123456);
    std::printf("fill past the edges: [%d %d %d %d] %016llx\n", r.x, r.y, r.w, r.h,
                static_cast<unsigned long long>(hash(s)));
    SDL_Rect clip{4, 4, 5, 5};
    SDL_SetClipRect(s, &clip);
    SDL_FillRect(s, nullptr, 0x00ABCDEF);
    std::printf("fill clipped: %016llx\n", static_cast<unsigned long long>(hash(s)));
    std::printf("map %08x %08x\n", SDL_MapRGB(s->format, 1, 2, 3), SDL_MapRGBA(s->format, 1, 2, 3, 4));
    SDL_FreeSurface(s);
    return 0;
}
