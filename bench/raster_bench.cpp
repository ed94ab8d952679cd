// The rasterizers against SDL_gfx on the same 640 x 480 surface, one
// translucent (alpha 128) or opaque shape per iteration:
//   raster_bench --benchmark_filter=circle
// Each pair (BM_piq_X / BM_gfx_X) draws the same figure.
#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "pure/raster.hpp"

namespace {

// Times one shape per iteration, drawn by the piq rasterizer or by SDL_gfx. The struct owns a
// 32-bit software surface and its target points into the same pixels, so both libraries write to
// the same kind of memory and the target must not outlive the surface. PAIR generates and
// registers the two functions of a comparison, and each goes through run(), which supplies the
// surface.
struct Surface {
    SDL_Surface* s;
    piq::raster::Target t;
    Surface()
    {
        s = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        t.pixels = static_cast<std::uint32_t*>(s->pixels);
        t.pitch = s->pitch;
        t.width = 640;
        t.height = 480;
        t.clip = {0, 0, 640, 480};
    }
    ~Surface() { SDL_FreeSurface(s); }
};

// The low byte is the alpha: 0x80 is 128, 0xFF is 255.
constexpr std::uint32_t half = 0x40A0E080u, opaque = 0x40A0E0FFu;
const Sint16 poly_x[] = {100, 400, 600, 350, 120}, poly_y[] = {50, 30, 300, 460, 400};
// The same vertices as the Sint16 arrays, as int for the piq calls; change both together or the
// pair no longer draws one figure.
const int poly_xi[] = {100, 400, 600, 350, 120}, poly_yi[] = {50, 30, 300, 460, 400};

// The surface is created before the timed loop and not cleared between iterations, so translucent
// shapes blend over what earlier iterations left.
template <class F>
void run(benchmark::State& state, F draw)
{
    Surface sf;
    for (auto _ : state) {
        draw(sf);
        benchmark::ClobberMemory();
    }
}

// The lambdas capture nothing, so a call may use only sf and names at namespace scope.
#define PAIR(name, piq_call, gfx_call)                                                        \
    void BM_piq_##name(benchmark::State& st) { run(st, [](Surface& sf) { piq_call; }); }      \
    void BM_gfx_##name(benchmark::State& st) { run(st, [](Surface& sf) { (void)sf; gfx_call; }); } \
    BENCHMARK(BM_piq_##name);                                                                 \
    BENCHMARK(BM_gfx_##name);

using namespace piq::raster;
// boxColor takes inclusive corners where filled_rectangle takes a size: 50 + 500 - 1 = 549 and 40
// + 380 - 1 = 419.
PAIR(filled_rect_half, filled_rectangle(sf.t, 50, 40, 500, 380, half), boxColor(sf.s, 50, 40, 549, 419, half))
PAIR(filled_circle_half, filled_circle(sf.t, 320, 240, 200, half), filledCircleColor(sf.s, 320, 240, 200, half))
PAIR(filled_circle_small_half, filled_circle(sf.t, 320, 240, 10, half), filledCircleColor(sf.s, 320, 240, 10, half))
PAIR(filled_ellipse_half, filled_ellipse(sf.t, 320, 240, 250, 150, half), filledEllipseColor(sf.s, 320, 240, 250, 150, half))
PAIR(circle_half, circle(sf.t, 320, 240, 200, half), circleColor(sf.s, 320, 240, 200, half))
PAIR(circle_small_half, circle(sf.t, 320, 240, 10, half), circleColor(sf.s, 320, 240, 10, half))
PAIR(ellipse_half, ellipse(sf.t, 320, 240, 250, 150, half), ellipseColor(sf.s, 320, 240, 250, 150, half))
PAIR(line_half, line(sf.t, 10, 20, 630, 400, half), lineColor(sf.s, 10, 20, 630, 400, half))
PAIR(rectangle_half, rectangle(sf.t, 50, 40, 500, 380, half), rectangleColor(sf.s, 50, 40, 549, 419, half))
PAIR(polygon_half, polygon(sf.t, poly_xi, poly_yi, 5, half), polygonColor(sf.s, poly_x, poly_y, 5, half))
PAIR(filled_polygon_half, filled_polygon(sf.t, poly_xi, poly_yi, 5, half), filledPolygonColor(sf.s, poly_x, poly_y, 5, half))
PAIR(filled_circle_opaque, filled_circle(sf.t, 320, 240, 200, opaque), filledCircleColor(sf.s, 320, 240, 200, opaque))
PAIR(circle_opaque, circle(sf.t, 320, 240, 200, opaque), circleColor(sf.s, 320, 240, 200, opaque))
PAIR(line_opaque, line(sf.t, 10, 20, 630, 400, opaque), lineColor(sf.s, 10, 20, 630, 400, opaque))

const Sint16 bez_x[] = {10, 200, 400, 630}, bez_y[] = {400, 20, 460, 30};
const int bez_xi[] = {10, 200, 400, 630}, bez_yi[] = {400, 20, 460, 30};
// Written out without PAIR, which would require an SDL_gfx call too. The 4 must match the length
// of both coordinate arrays.
void BM_piq_bezier_half(benchmark::State& st)
{
    run(st, [](Surface& sf) { bezier(sf.t, bez_xi, bez_yi, 4, half); });
}
BENCHMARK(BM_piq_bezier_half);

}  // namespace

BENCHMARK_MAIN();
