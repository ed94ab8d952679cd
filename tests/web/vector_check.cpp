// The browser build's vector paths against the rules they compute, in the
// browser itself (the desktop's unit tests hold the desktop's SSE2 paths to
// the same rules): pictures blended into the back buffer by their own alpha
// (rounded, blend::image_channel) and the port's blits by a surface's
// per-pixel alpha, as text is drawn (SDL 1.2's rule: alpha/256, 255
// copies). Every alpha value, runs of clear, opaque and mixed pixels, each
// offset of a four-pixel step and placements cut by every edge. Prints the
// count of wrong pixels of each and ends with status 1 when any is wrong.
// tests/web/browser_test.py runs its page.
#include <cstdio>
#include <utility>
#include <vector>

#include "piq.h"
#include "core/handles.hpp"
#include "image/image.hpp"
#include "pure/blend.hpp"
#include "surface/surface.hpp"

namespace {

const int width = 160, height = 100;

// Whole rows clear or opaque (runs that fill the vector steps), rows of
// both, and rows of every alpha side by side.
int alpha_at(int x, int y)
{
    if (y % 5 == 0) return 0;
    if (y % 5 == 1) return 255;
    if (y % 5 == 2) return x % 3 == 0 ? 0 : 255;
    return (x * 37 + y * 101) % 256;
}

Uint8 red_at(int x, int y) { return static_cast<Uint8>(x * 7 + y * 3); }
Uint8 green_at(int x, int) { return static_cast<Uint8>(255 - x * 5); }
Uint8 blue_at(int, int y) { return static_cast<Uint8>(y * 11 + 40); }

Uint32& raw(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A background that differs everywhere, with the bits outside the colours
// set too: a clear pixel must leave them.
std::vector<Uint32> paint_background(SDL_Surface* screen)
{
    const SDL_PixelFormat* f = screen->format;
    std::vector<Uint32> before;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint32 p = SDL_MapRGB(f, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                                        static_cast<Uint8>(x * y));
            raw(screen, x, y) = p | (~(f->Rmask | f->Gmask | f->Bmask) & 0xA5A5A5A5u);
            before.push_back(raw(screen, x, y));
        }
    return before;
}

const std::pair<int, int> placements[] = {{0, 0}, {1, 3}, {2, 5}, {3, 8}, {-5, -7}, {120, 70}, {-1, 20}};

// Counts the pixels of the back buffer that differ from what the rule
// gives for a picture of w x h drawn at (px, py).
// keeps: the bits outside the colours that a drawn pixel keeps (the rest
// are SDL_MapRGB's).
template <typename Rule>
int wrong_pixels(SDL_Surface* screen, const std::vector<Uint32>& before, int w, int h, int px, int py, Uint32 keeps,
                 Rule rule)
{
    const SDL_PixelFormat* f = screen->format;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint32 was = before[static_cast<std::size_t>(y * width + x)];
            const int ix = x - px, iy = y - py;
            Uint32 want = was;
            if (ix >= 0 && iy >= 0 && ix < w && iy < h && alpha_at(ix, iy) > 0) {
                const Uint32 a = static_cast<Uint32>(alpha_at(ix, iy));
                Uint8 tr, tg, tb, ta;
                SDL_GetRGBA(was, f, &tr, &tg, &tb, &ta);
                want = SDL_MapRGB(f, static_cast<Uint8>(rule(red_at(ix, iy), tr, a)),
                                  static_cast<Uint8>(rule(green_at(ix, iy), tg, a)),
                                  static_cast<Uint8>(rule(blue_at(ix, iy), tb, a))) |
                       (was & keeps);
            }
            if (raw(screen, x, y) != want) {
                if (wrong < 3)
                    std::printf("  at %d, %d (picture at %d, %d): %08x instead of %08x\n", x, y, px, py,
                                raw(screen, x, y), want);
                ++wrong;
            }
        }
    return wrong;
}

// Pictures of the library's RGBA, drawn by PIQ_draw_image.
int check_images(SDL_Surface* screen)
{
    int wrong = 0;
    for (int w : {61, 64, 3}) {
        piq::SurfacePtr s = piq::make_rgba_surface(w, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < w; ++x)
                raw(s.get(), x, y) = SDL_MapRGBA(s->format, red_at(x, y), green_at(x, y), blue_at(x, y),
                                                 static_cast<Uint8>(alpha_at(x, y)));
        PIQ_Image image = piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
        for (auto [px, py] : placements) {
            const std::vector<Uint32> before = paint_background(screen);
            PIQ_draw_image(image, px, py);
            wrong += wrong_pixels(screen, before, w, 40, px, py, 0, piq::blend::image_channel);
        }
        PIQ_free_image(image);
    }
    return wrong;
}

// Surfaces of SDL_ttf's blended text (ARGB, per-pixel alpha) blitted.
int check_blits(SDL_Surface* screen)
{
    const SDL_PixelFormat* f = screen->format;
    auto sdl_rule = [](Uint32 s, Uint32 t, Uint32 a) {
        if (a == 255) return s;
        return static_cast<Uint32>(static_cast<int>(t) + (((static_cast<int>(s) - static_cast<int>(t)) *
                                                           static_cast<int>(a)) >> 8));
    };
    int wrong = 0;
    for (int w : {61, 64, 3}) {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, 40, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                              0xFF000000);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < w; ++x)
                raw(s, x, y) = SDL_MapRGBA(s->format, red_at(x, y), green_at(x, y), blue_at(x, y),
                                           static_cast<Uint8>(alpha_at(x, y)));
        for (auto [px, py] : placements) {
            const std::vector<Uint32> before = paint_background(screen);
            SDL_Rect at{static_cast<Sint16>(px), static_cast<Sint16>(py), 0, 0};
            SDL_BlitSurface(s, nullptr, screen, &at);
            wrong += wrong_pixels(screen, before, w, 40, px, py, ~(f->Rmask | f->Gmask | f->Bmask), sdl_rule);
        }
        SDL_FreeSurface(s);
    }
    return wrong;
}

}  // namespace

int SDL_main(int, char**)
{
    PIQ_create_window("vector_check", "vector_check", width, height);
    SDL_Surface* screen = SDL_GetVideoSurface();
    const int images = check_images(screen);
    std::printf("pictures blended by their alpha: %d wrong\n", images);
    const int blits = check_blits(screen);
    std::printf("surfaces blitted by their alpha: %d wrong\n", blits);
    PIQ_free_window();
    return images + blits == 0 ? 0 : 1;
}
