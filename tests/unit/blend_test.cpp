// Alpha blending of images over the back buffer, pixel for pixel: every
// alpha value, runs of transparent, opaque and mixed pixels, any width and
// any position, against the rounding rule (s*a + t*(255-a) + 127) / 255.
#include <gtest/gtest.h>

#include <vector>

#include "piq.h"
#include "image/image.hpp"
#include "window_fixture.hpp"
#include "core/handles.hpp"

namespace {

// The sprite's alpha: whole rows transparent or opaque (so that runs of
// either fill the wide steps of the blend), the other rows mixing every
// value from 0 to 255 side by side.
int alpha_at(int x, int y)
{
    if (y % 5 == 0) return 0;
    if (y % 5 == 1) return 255;
    if (y % 5 == 2) return x % 3 == 0 ? 0 : 255;
    return (x * 37 + y * 101) % 256;
}

PIQ_Image pattern_image(int w, int h)
{
    piq::SurfacePtr s = piq::make_rgba_surface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7 + y * 3), static_cast<Uint8>(255 - x * 5),
                            static_cast<Uint8>(y * 11 + 40), static_cast<Uint8>(alpha_at(x, y)));
    return piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
}

Uint32& raw(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace

class BlendTest : public WindowTest {};

TEST_F(BlendTest, EveryPixelFollowsTheRoundingRule)
{
    const int w = 61, h = 40;
    PIQ_Image image = pattern_image(w, h);
    SDL_Surface* screen = SDL_GetVideoSurface();
    const SDL_PixelFormat* f = screen->format;
    // Every placement: the four offsets of a 16-byte step, and clipped at
    // each edge of the window.
    for (auto [px, py] : {std::pair{0, 0}, {1, 3}, {2, 5}, {3, 8}, {-5, -7}, {20, 30}, {-1, 20}}) {
        SCOPED_TRACE(testing::Message() << "image at " << px << ", " << py);
        // A background that differs everywhere, with bits outside the
        // colour masks set too: a transparent pixel must leave them.
        std::vector<Uint32> before(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Uint32 p = SDL_MapRGB(f, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                                      static_cast<Uint8>(x * y));
                raw(x, y) = p | (~(f->Rmask | f->Gmask | f->Bmask) & 0xA5A5A5A5u);
                before[static_cast<std::size_t>(y * width + x)] = raw(x, y);
            }
        PIQ_draw_image(image, px, py);
        int wrong = 0;
        for (int y = 0; y < height && wrong < 5; ++y)
            for (int x = 0; x < width && wrong < 5; ++x) {
                const Uint32 was = before[static_cast<std::size_t>(y * width + x)];
                const int ix = x - px, iy = y - py;
                Uint32 want = was;
                if (ix >= 0 && iy >= 0 && ix < w && iy < h && alpha_at(ix, iy) > 0) {
                    const int a = alpha_at(ix, iy);
                    Uint8 tr, tg, tb;
                    SDL_GetRGB(was, f, &tr, &tg, &tb);
                    auto mix = [a](int s, int t) { return static_cast<Uint8>((s * a + t * (255 - a) + 127) / 255); };
                    want = SDL_MapRGB(f, mix(static_cast<Uint8>(ix * 7 + iy * 3), tr),
                                      mix(static_cast<Uint8>(255 - ix * 5), tg),
                                      mix(static_cast<Uint8>(iy * 11 + 40), tb));
                }
                if (raw(x, y) != want) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << raw(x, y)
                                  << " instead of " << want;
                }
            }
    }
    PIQ_free_image(image);
}
