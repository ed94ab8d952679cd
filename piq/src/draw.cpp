// The drawing layer: primitives into the back buffer. SDL_gfx does the
// geometry and the alpha blending (its colours are 0xRRGGBBAA, like
// PIQ_Color); opaque points and rectangles, the calls that programs make by
// the ten thousand, take a direct path.
#include "draw.hpp"

#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core.hpp"
#include "window.hpp"

namespace piq {

SurfacePtr make_rgba_surface(int width, int height)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 rmask = 0xFF000000, gmask = 0x00FF0000, bmask = 0x0000FF00, amask = 0x000000FF;
#else
    const Uint32 rmask = 0x000000FF, gmask = 0x0000FF00, bmask = 0x00FF0000, amask = 0xFF000000;
#endif
    if (width <= 0 || height <= 0) return nullptr;
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, width, height, 32, rmask, gmask,
                                           bmask, amask));
}

}  // namespace piq

namespace piq::draw {

namespace {

// The back buffer when a colour would show on it, else null.
SDL_Surface* target(PIQ_Color color) { return alpha_of(color) ? window::screen() : nullptr; }

// Copies of the vertex arrays in SDL_gfx's coordinate type; false when
// there is nothing to draw.
bool vertices(const int* xs, const int* ys, int n, int at_least, std::vector<Sint16>& vx,
              std::vector<Sint16>& vy)
{
    if (!xs || !ys || n < at_least) return false;
    vx.resize(static_cast<std::size_t>(n));
    vy.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        vx[static_cast<std::size_t>(i)] = clamp16(xs[i]);
        vy[static_cast<std::size_t>(i)] = clamp16(ys[i]);
    }
    return true;
}

// Fills a rectangle of a 32-bit surface that needs no locking with one
// pixel value, within the surface's clip rectangle. SDL 1.2's SDL_FillRect
// stores one pixel at a time: a whole 640 x 480 window costs about 100 us
// that way, half of a frame that redraws a few lines of text; four pixels
// per store take under a third of it. Other surfaces go to SDL_FillRect.
void fill_rect(SDL_Surface* s, long x1, long y1, long x2, long y2, Uint32 pixel)
{
    const SDL_Rect& clip = s->clip_rect;
    x1 = std::max<long>(x1, clip.x);
    y1 = std::max<long>(y1, clip.y);
    x2 = std::min<long>(x2, static_cast<long>(clip.x) + clip.w);
    y2 = std::min<long>(y2, static_cast<long>(clip.y) + clip.h);
    if (x1 >= x2 || y1 >= y2) return;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) {
        SDL_Rect r{static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Uint16>(x2 - x1),
                   static_cast<Uint16>(y2 - y1)};
        SDL_FillRect(s, &r, pixel);
        return;
    }
    const long width = x2 - x1;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
#endif
    for (long y = y1; y < y2; ++y) {
        Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x1;
        long i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= width; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
        for (; i < width; ++i) p[i] = pixel;
    }
}

}  // namespace

void point(int x, int y, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s) return;
    const SDL_Rect& clip = s->clip_rect;
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    const SDL_PixelFormat* f = s->format;
    if (alpha_of(color) == 255 && f->BytesPerPixel == 4 && !f->palette && !SDL_MUSTLOCK(s)) {
        // Programs plot whole pictures point by point: SDL_MapRGB of a
        // format without a palette, inline.
        row_of(s, y)[x] = static_cast<Uint32>(red_of(color) >> f->Rloss) << f->Rshift |
                          static_cast<Uint32>(green_of(color) >> f->Gloss) << f->Gshift |
                          static_cast<Uint32>(blue_of(color) >> f->Bloss) << f->Bshift | f->Amask;
        return;
    }
    pixelColor(s, clamp16(x), clamp16(y), color);
}

void line(int x1, int y1, int x2, int y2, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s) return;
    if (x1 == x2) {
        vlineColor(s, clamp16(x1), clamp16(y1), clamp16(y2), color);
    } else if (y1 == y2) {
        hlineColor(s, clamp16(x1), clamp16(x2), clamp16(y1), color);
    } else {
        lineColor(s, clamp16(x1), clamp16(y1), clamp16(x2), clamp16(y2), color);
    }
}

void rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || width <= 0 || height <= 0) return;
    long x2 = static_cast<long>(x) + width - 1, y2 = static_cast<long>(y) + height - 1;
    if (width == 1 || height == 1) {
        boxColor(s, clamp16(x), clamp16(y), clamp16(x2), clamp16(y2), color);
        return;
    }
    // Four sides that do not overlap, so that a translucent outline blends
    // each of its pixels once.
    hlineColor(s, clamp16(x), clamp16(x2), clamp16(y), color);
    hlineColor(s, clamp16(x), clamp16(x2), clamp16(y2), color);
    if (height > 2) {
        vlineColor(s, clamp16(x), clamp16(y + 1L), clamp16(y2 - 1), color);
        vlineColor(s, clamp16(x2), clamp16(y + 1L), clamp16(y2 - 1), color);
    }
}

void filled_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || width <= 0 || height <= 0) return;
    if (alpha_of(color) == 255) {
        fill_rect(s, x, y, static_cast<long>(x) + width, static_cast<long>(y) + height,
                  SDL_MapRGB(s->format, red_of(color), green_of(color), blue_of(color)));
        return;
    }
    boxColor(s, clamp16(x), clamp16(y), clamp16(static_cast<long>(x) + width - 1),
             clamp16(static_cast<long>(y) + height - 1), color);
}

void box_frame(int x, int y, int width, int height, PIQ_Color border, PIQ_Color background)
{
    filled_rectangle(x, y, width, height, background);
    rectangle(x, y, width, height, border);
}

void circle(int x, int y, int radius, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || radius <= 0) return;
    circleColor(s, clamp16(x), clamp16(y), clamp16(radius), color);
}

void filled_circle(int x, int y, int radius, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || radius <= 0) return;
    filledCircleColor(s, clamp16(x), clamp16(y), clamp16(radius), color);
}

void ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || radius_x <= 0 || radius_y <= 0) return;
    ellipseColor(s, clamp16(x), clamp16(y), clamp16(radius_x), clamp16(radius_y), color);
}

void filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    if (!s || radius_x <= 0 || radius_y <= 0) return;
    filledEllipseColor(s, clamp16(x), clamp16(y), clamp16(radius_x), clamp16(radius_y), color);
}

void bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    std::vector<Sint16> vx, vy;
    if (!s || !vertices(xs, ys, n, 3, vx, vy)) return;
    // Enough steps that each segment of the curve is about two pixels long.
    double length = 0;
    for (int i = 1; i < n; ++i) length += std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    int steps = static_cast<int>(std::clamp(length / 2.0, 8.0, 2000.0));
    bezierColor(s, vx.data(), vy.data(), n, steps, color);
}

void polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    std::vector<Sint16> vx, vy;
    if (!s || !vertices(xs, ys, n, 3, vx, vy)) return;
    polygonColor(s, vx.data(), vy.data(), n, color);
}

void filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    SDL_Surface* s = target(color);
    std::vector<Sint16> vx, vy;
    if (!s || !vertices(xs, ys, n, 3, vx, vy)) return;
    filledPolygonColor(s, vx.data(), vy.data(), n, color);
}

void blit(SDL_Surface* surface, int x, int y)
{
    SDL_Surface* screen = window::screen();
    if (!screen || !surface) return;
    // A corner beyond SDL's 16-bit coordinates is far outside any window.
    if (x > INT16_MAX || y > INT16_MAX || x < INT16_MIN || y < INT16_MIN) return;
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(surface, nullptr, screen, &where);
}

bool on_screen(long long x, long long y, long long width, long long height, SDL_Rect& part)
{
    SDL_Surface* screen = window::screen();
    if (!screen) return false;
    const long long x1 = std::max(x, 0LL), y1 = std::max(y, 0LL);
    const long long x2 = std::min<long long>(x + width, screen->w);
    const long long y2 = std::min<long long>(y + height, screen->h);
    if (x1 >= x2 || y1 >= y2) return false;
    part = SDL_Rect{static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Uint16>(x2 - x1),
                    static_cast<Uint16>(y2 - y1)};
    return true;
}

Clip::Clip() : screen_(window::screen())
{
    if (screen_) SDL_GetClipRect(screen_, &previous_);
}

Clip::~Clip()
{
    if (screen_) SDL_SetClipRect(screen_, &previous_);
}

void Clip::set(const SDL_Rect& area)
{
    SDL_Rect copy = area;
    if (screen_) SDL_SetClipRect(screen_, &copy);
}

}  // namespace piq::draw

extern "C" {

PIQ_Color PIQ_rgba(int red, int green, int blue, int alpha)
{
    auto c = [](int v) { return static_cast<PIQ_Color>(std::clamp(v, 0, 255)); };
    // Components already in range, the usual case, need no clamping.
    if (((red | green | blue | alpha) & ~0xFF) == 0)
        return static_cast<PIQ_Color>(red) << 24 | static_cast<PIQ_Color>(green) << 16 |
               static_cast<PIQ_Color>(blue) << 8 | static_cast<PIQ_Color>(alpha);
    return c(red) << 24 | c(green) << 16 | c(blue) << 8 | c(alpha);
}

void PIQ_draw_point(int x, int y, PIQ_Color color) { piq::draw::point(x, y, color); }

void PIQ_draw_line(int x1, int y1, int x2, int y2, PIQ_Color color) { piq::draw::line(x1, y1, x2, y2, color); }

void PIQ_draw_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    piq::draw::rectangle(x, y, width, height, color);
}

void PIQ_draw_filled_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    piq::draw::filled_rectangle(x, y, width, height, color);
}

void PIQ_draw_circle(int x, int y, int radius, PIQ_Color color) { piq::draw::circle(x, y, radius, color); }

void PIQ_draw_filled_circle(int x, int y, int radius, PIQ_Color color)
{
    piq::draw::filled_circle(x, y, radius, color);
}

void PIQ_draw_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    piq::draw::ellipse(x, y, radius_x, radius_y, color);
}

void PIQ_draw_filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    piq::draw::filled_ellipse(x, y, radius_x, radius_y, color);
}

void PIQ_draw_bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color)
{
    piq::draw::bezier_curve(xs, ys, n, color);
}

void PIQ_draw_polygon(const int* xs, const int* ys, int n, PIQ_Color color) { piq::draw::polygon(xs, ys, n, color); }

void PIQ_draw_filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    piq::draw::filled_polygon(xs, ys, n, color);
}

}  // extern "C"
