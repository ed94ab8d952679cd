// Resampling a 300 x 420 photo-sized picture to heights from 60 to 480 (the
// resize workload's sizes) with the library's resampler and with SDL_gfx's
// smoothing zoom, and converting decoded rows into RGBA.
#include <SDL/SDL.h>
#include <SDL/SDL_rotozoom.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "pure/resample.hpp"

namespace {

// Times two ways of scaling one synthetic picture, and an RGB row conversion. Both scalers start
// from the bytes photo() makes and take the target height as benchmark argument, so equal
// arguments compare. Only the zoom allocates its output inside the timed loop.
constexpr int W = 300, H = 420;

std::vector<std::uint8_t> photo()
{
    std::vector<std::uint8_t> p(static_cast<std::size_t>(W) * H * 4);
    // The product is shifted, then cut to its low byte: the bytes vary, yet every call gives the
    // same picture.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    return p;
}

void BM_resample(benchmark::State& state)
{
    const auto src = photo();
    // Adding H before dividing rounds the width to nearest: h = 60 gives (36000 + 420) / 840 = 43,
    // where W * h / H would give 42.
    const int h = static_cast<int>(state.range(0)), w = (W * h * 2 + H) / (2 * H);
    std::vector<std::uint8_t> dst(static_cast<std::size_t>(w) * h * 4);
    for (auto _ : state) {
        piq::pixels::resample({src.data(), W * 4, W, H}, {dst.data(), w * 4, w, h});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_resample)->Arg(60)->Arg(240)->Arg(400)->Arg(480);

void BM_gfx_zoom(benchmark::State& state)
{
    auto src = photo();
    // The surface borrows src's memory, so src must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(src.data(), W, H, 32, W * 4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    const int h = static_cast<int>(state.range(0));
    const double z = static_cast<double>(h) / H;
    for (auto _ : state) {
        SDL_Surface* r = zoomSurface(s, z, z, SMOOTHING_ON);
        SDL_FreeSurface(r);
    }
    SDL_FreeSurface(s);
}
BENCHMARK(BM_gfx_zoom)->Arg(60)->Arg(240)->Arg(400)->Arg(480);

void BM_convert_rgb_row(benchmark::State& state)
{
    std::vector<std::uint8_t> in(W * 3 * H), out(W * 4 * H);
    piq::pixels::Layout l;
    l.bytes_per_pixel = 3, l.alpha = -1;
    for (auto _ : state) {
        // One iteration converts all 420 rows, so the reported time is per picture.
        for (int y = 0; y < H; ++y) piq::pixels::convert_row(in.data() + y * W * 3, l, out.data() + y * W * 4, W);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_convert_rgb_row);

}  // namespace

BENCHMARK_MAIN();
