// The colour picker's costs, measured on the program's own functions (its
// source is compiled in here; its SDL_main is never called), under SDL's
// dummy video driver so that only the drawing is timed:
//  - a pick: the full redraw (307,200 barycentric tests, 39,002 points,
//    640 lines, a box and a text, then the save) and the cheap redraw;
//  - a mouse motion: the cheap redraw alone (load, box, text, present);
//  - the parts: the barycentric scan without drawing, and 307,200 opaque
//    points through PIQ_draw_point.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "picker_program.hpp"

namespace {

struct Picker {
    Graphics graphics;
    Color selection_color, bar_color;
    Point cursor;
    Picker() : graphics(picker_graphics())
    {
        cursor.x = 200;
        cursor.y = 359;
        selection_color.red = 128;
        selection_color.green = 128;
        selection_color.blue = 0;
        bar_color = selection_color;
        PIQ_create_window("picker bench", "picker bench", 640, 480);
    }
    ~Picker() { PIQ_free_window(); }
};

void BM_pick_full_redraw(benchmark::State& state)
{
    Picker p;
    for (auto _ : state) {
        draw_background(&p.graphics, &p.bar_color, &p.selection_color);
        draw_foreground(&p.cursor, &p.graphics, &p.bar_color);
    }
}
BENCHMARK(BM_pick_full_redraw)->Unit(benchmark::kMillisecond);

void BM_motion_redraw(benchmark::State& state)
{
    Picker p;
    draw_background(&p.graphics, &p.bar_color, &p.selection_color);
    int i = 0;
    for (auto _ : state) {
        // A different colour each time, as a moving pointer gives.
        p.cursor.x = 50 + i % 300;
        p.cursor.y = 200 + i % 150;
        ++i;
        draw_foreground(&p.cursor, &p.graphics, &p.bar_color);
    }
}
BENCHMARK(BM_motion_redraw)->Unit(benchmark::kMicrosecond);

void BM_barycentric_scan(benchmark::State& state)
{
    Picker p;
    for (auto _ : state) {
        int inside = 0;
        Point point;
        Color color;
        for (point.x = 0; point.x < 640; point.x++)
            for (point.y = 0; point.y < 480; point.y++)
                inside += get_color_of_triangle(&point, &p.graphics.triangle, &color) == INSIDE;
        benchmark::DoNotOptimize(inside);
        if (inside != 39002) state.SkipWithError("the triangle does not hold 39,002 points");
    }
}
BENCHMARK(BM_barycentric_scan)->Unit(benchmark::kMillisecond);

void BM_draw_point_whole_window(benchmark::State& state)
{
    Picker p;
    int frame = 0;
    for (auto _ : state) {
        PIQ_Color c = PIQ_rgba(frame & 255, 128, 0, 255);
        ++frame;
        for (int x = 0; x < 640; x++)
            for (int y = 0; y < 480; y++) PIQ_draw_point(x, y, c);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_draw_point_whole_window)->Unit(benchmark::kMillisecond);

void BM_save_and_load_screen(benchmark::State& state)
{
    Picker p;
    for (auto _ : state) {
        PIQ_save_screen();
        PIQ_load_screen();
    }
}
BENCHMARK(BM_save_and_load_screen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
