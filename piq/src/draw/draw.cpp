// The drawing layer: primitives into the back buffer, by the library's own
// rasterizers (raster.hpp), each call's changed rectangle recorded for the
// next present. Opaque points, which programs plot by the ten thousand,
// take a direct path.
#include "draw/draw.hpp"

#include <algorithm>

#include "core/core.hpp"
#include "pure/raster.hpp"
#include "window/window.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"

namespace piq::draw {

namespace {

// The back buffer as the rasterizers see it, when a colour would show on
// it; false when there is nothing to draw on.
bool target(PIQ_Color color, raster::Target& t)
{
    SDL_Surface* s = alpha_of(color) ? window::screen() : nullptr;
    if (!s) return false;
    const SDL_PixelFormat* f = s->format;
    if (!byte_channels(f)) return false;
    t.pixels = static_cast<std::uint32_t*>(s->pixels);
    t.pitch = s->pitch;
    t.width = s->w;
    t.height = s->h;
    t.clip = rect_of(s->clip_rect);
    t.format = {f->Rshift, f->Gshift, f->Bshift, f->Amask};
    return true;
}

// Runs a rasterizer on the back buffer (locked when SDL wants it) and
// records what it changed for the next present.
template <class F>
void rasterize(PIQ_Color color, F draw)
{
    raster::Target t;
    if (!target(color, t)) return;
    SDL_Surface* s = window::screen();
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    t.pixels = static_cast<std::uint32_t*>(s->pixels);
    const Rect touched = draw(t);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!touched.empty()) window::changed(touched);
}

bool vertices(const int* xs, const int* ys, int n) { return xs && ys && n >= 3; }

// Out of line, so that the direct path below needs no stack frame.
[[gnu::noinline]] void record_point(int x, int y) { window::changed({x, y, x + 1, y + 1}); }

// An opaque point on a plain 32-bit back buffer, drawn (or clipped away)
// directly: true when done, false when point() must draw it.
[[gnu::always_inline]] inline bool direct_point(int x, int y, PIQ_Color color)
{
    const window::detail::Direct& d = window::detail::direct;
    if (alpha_of(color) != 255 || !d.points) return false;
    const SDL_Rect& clip = d.screen->clip_rect;
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return true;
    row_of(d.screen, y)[x] = static_cast<Uint32>(red_of(color)) << d.rshift |
                             static_cast<Uint32>(green_of(color)) << d.gshift |
                             static_cast<Uint32>(blue_of(color)) << d.bshift | d.amask;
    // Once everything changed (a picture plotted point by point), each
    // further point costs only this test.
    if (!d.window->unshown.all() || !d.window->since_save.all()) record_point(x, y);
    return true;
}

}  // namespace

// Out of line, so that PIQ_draw_point's direct path needs no stack frame.
[[gnu::noinline]] void point(int x, int y, PIQ_Color color)
{
    if (!direct_point(x, y, color))
        rasterize(color, [&](const raster::Target& t) { return raster::point(t, x, y, color); });
}

void line(int x1, int y1, int x2, int y2, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::line(t, x1, y1, x2, y2, color); });
}

void rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::rectangle(t, x, y, width, height, color); });
}

void filled_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::filled_rectangle(t, x, y, width, height, color); });
}

void box_frame(int x, int y, int width, int height, PIQ_Color border, PIQ_Color background)
{
    filled_rectangle(x, y, width, height, background);
    rectangle(x, y, width, height, border);
}

void circle(int x, int y, int radius, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::circle(t, x, y, radius, color); });
}

void filled_circle(int x, int y, int radius, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::filled_circle(t, x, y, radius, color); });
}

void ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    rasterize(color, [&](const raster::Target& t) { return raster::ellipse(t, x, y, radius_x, radius_y, color); });
}

void filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    rasterize(color,
              [&](const raster::Target& t) { return raster::filled_ellipse(t, x, y, radius_x, radius_y, color); });
}

void bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color)
{
    if (!vertices(xs, ys, n)) return;
    rasterize(color, [&](const raster::Target& t) { return raster::bezier(t, xs, ys, n, color); });
}

void polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    if (!vertices(xs, ys, n)) return;
    rasterize(color, [&](const raster::Target& t) { return raster::polygon(t, xs, ys, n, color); });
}

void filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    if (!vertices(xs, ys, n)) return;
    rasterize(color, [&](const raster::Target& t) { return raster::filled_polygon(t, xs, ys, n, color); });
}

void blit(SDL_Surface* surface, int x, int y)
{
    SDL_Surface* screen = window::screen();
    if (!screen || !surface) return;
    // A corner beyond SDL's 16-bit coordinates is far outside any window.
    if (x > INT16_MAX || y > INT16_MAX || x < INT16_MIN || y < INT16_MIN) return;
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    // SDL leaves the rectangle it drew, after clipping, in where.
    if (SDL_BlitSurface(surface, nullptr, screen, &where) == 0 && where.w && where.h)
        window::changed(rect_of(where));
}

bool on_screen(long long x, long long y, long long width, long long height, Rect& part)
{
    SDL_Surface* screen = window::screen();
    if (!screen) return false;
    const long long x1 = std::max(x, 0LL), y1 = std::max(y, 0LL);
    const long long x2 = std::min<long long>(x + width, screen->w);
    const long long y2 = std::min<long long>(y + height, screen->h);
    if (x1 >= x2 || y1 >= y2) return false;
    part = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
    return true;
}

ScopedClip::ScopedClip() : screen_(window::screen())
{
    if (screen_) SDL_GetClipRect(screen_, &previous_);
}

ScopedClip::~ScopedClip()
{
    if (screen_) SDL_SetClipRect(screen_, &previous_);
}

void ScopedClip::set(const Rect& area)
{
    SDL_Rect r = sdl_rect_of(area);
    if (screen_) SDL_SetClipRect(screen_, &r);
}

}  // namespace piq::draw

namespace {

// Every other point: reported when there is no window, drawn by the
// rasterizer when translucent or on another format.
[[gnu::noinline]] void piq_draw_point_otherwise(int x, int y, PIQ_Color color)
{
    piq::guarded("PIQ_draw_point", [&] {
        if (piq::window::drawing("PIQ_draw_point")) piq::draw::point(x, y, color);
    });
}

}  // namespace

extern "C" {

// In parentheses: the function itself, not the header's in-place macro.
void(PIQ_draw_point)(int x, int y, PIQ_Color color)
{
    // Programs plot whole pictures point by point: the usual point, which
    // cannot fail, is drawn directly, without a stack frame.
    // (A back buffer that takes direct points means the window is open.)
    if (piq::draw::direct_point(x, y, color)) {
        piq::window::drew();
        return;
    }
    piq_draw_point_otherwise(x, y, color);
}

void PIQ_draw_line(int x1, int y1, int x2, int y2, PIQ_Color color)
{
    piq::guarded("PIQ_draw_line", [&] {
        if (piq::window::drawing("PIQ_draw_line")) piq::draw::line(x1, y1, x2, y2, color);
    });
}

void PIQ_draw_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    piq::guarded("PIQ_draw_rectangle", [&] {
        if (piq::window::drawing("PIQ_draw_rectangle")) piq::draw::rectangle(x, y, width, height, color);
    });
}

void PIQ_draw_filled_rectangle(int x, int y, int width, int height, PIQ_Color color)
{
    piq::guarded("PIQ_draw_filled_rectangle", [&] {
        if (piq::window::drawing("PIQ_draw_filled_rectangle")) piq::draw::filled_rectangle(x, y, width, height, color);
    });
}

void PIQ_draw_circle(int x, int y, int radius, PIQ_Color color)
{
    piq::guarded("PIQ_draw_circle", [&] {
        if (piq::window::drawing("PIQ_draw_circle")) piq::draw::circle(x, y, radius, color);
    });
}

void PIQ_draw_filled_circle(int x, int y, int radius, PIQ_Color color)
{
    piq::guarded("PIQ_draw_filled_circle", [&] {
        if (piq::window::drawing("PIQ_draw_filled_circle")) piq::draw::filled_circle(x, y, radius, color);
    });
}

void PIQ_draw_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    piq::guarded("PIQ_draw_ellipse", [&] {
        if (piq::window::drawing("PIQ_draw_ellipse")) piq::draw::ellipse(x, y, radius_x, radius_y, color);
    });
}

void PIQ_draw_filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color)
{
    piq::guarded("PIQ_draw_filled_ellipse", [&] {
        if (piq::window::drawing("PIQ_draw_filled_ellipse")) piq::draw::filled_ellipse(x, y, radius_x, radius_y, color);
    });
}

void PIQ_draw_bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color)
{
    piq::guarded("PIQ_draw_bezier_curve", [&] {
        if (piq::window::drawing("PIQ_draw_bezier_curve") && piq::misuse::need_points("PIQ_draw_bezier_curve", xs, ys, n))
            piq::draw::bezier_curve(xs, ys, n, color);
    });
}

void PIQ_draw_polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    piq::guarded("PIQ_draw_polygon", [&] {
        if (piq::window::drawing("PIQ_draw_polygon") && piq::misuse::need_points("PIQ_draw_polygon", xs, ys, n))
            piq::draw::polygon(xs, ys, n, color);
    });
}

void PIQ_draw_filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color)
{
    piq::guarded("PIQ_draw_filled_polygon", [&] {
        if (piq::window::drawing("PIQ_draw_filled_polygon") && piq::misuse::need_points("PIQ_draw_filled_polygon", xs, ys, n))
            piq::draw::filled_polygon(xs, ys, n, color);
    });
}

}  // extern "C"
