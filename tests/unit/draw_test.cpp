// Drawing primitives, read back from the back buffer.
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "window_fixture.hpp"

namespace {

// Draws shapes through the public calls and reads the back buffer to see which pixels changed and
// to what value. Most tests use the window fixture's size, its pixel reader and its count of
// non-black pixels, whose bounds exclude the right and bottom ends. A second fixture opens a
// larger window and compares whole pictures of one shape drawn opaque and half transparent. Tests
// that draw several shapes paint the window black in between, because each count takes in whatever
// was left before. The last test draws with no window of its own.
constexpr PIQ_Color white = 0xFFFFFFFFu;

using Draw = WindowTest;

}  // namespace

// The library's exported PIQ_rgba, which programs built against an earlier
// header (where it was not inline) call.
extern "C" PIQ_Color exported_rgba(int red, int green, int blue, int alpha) __asm__("PIQ_rgba");

namespace {

TEST(Colour, PacksAsRGBAAndClampsComponents)
{
    // Components outside 0 to 255 are clamped before packing, not masked: 300, -5, 128, 999 become
    // FF, 00, 80, FF, hence 0xFF0080FF. Masking would turn 300 into 2C.
    struct Case {
        int r, g, b, a;
        PIQ_Color packed;
    } cases[] = {
        {255, 0, 255, 255, 0xFF00FFFFu}, {1, 2, 3, 4, 0x01020304u},
        {300, -5, 128, 999, 0xFF0080FFu}, {0, 0, 0, 0, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PIQ_rgba(c.r, c.g, c.b, c.a), c.packed);
        // The two calls reach different definitions, the header's and the library's exported
        // symbol, so a change to the packing has to be made in both.
        EXPECT_EQ(exported_rgba(c.r, c.g, c.b, c.a), c.packed);
    }
    EXPECT_EQ(PIQ_rgba(255, 0, 255, 255), PIQ_COLOR_MAGENTA);
}

TEST_F(Draw, FilledRectangleCoversExactlyItsPixelsAndIsClipped)
{
    struct Case {
        int x, y, w, h;
    };
    // The second case starts off the window: x runs from -3 to 2 and y from -2 to 2, so only the 3
    // by 3 corner at 0, 0 may be painted. The last one is wider than the window and must fill rows
    // 10 and 11 from edge to edge.
    std::vector<Case> cases = {{5, 6, 10, 4}, {-3, -2, 6, 5}, {60, 40, 10, 10}, {0, 0, 1, 1}, {-100, 10, 1000, 2}};
    // Rows are filled four pixels at a time: every width up to two blocks
    // and a remainder, from each start modulo four.
    for (int w = 1; w <= 9; ++w)
        for (int x = 1; x <= 4; ++x) cases.push_back({x, 3, w, 2});
    for (const Case& c : cases) {
        // Black over everything removes the previous case, whose pixels would otherwise count as
        // paint outside this one.
        PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
        PIQ_draw_filled_rectangle(c.x, c.y, c.w, c.h, white);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The right and bottom ends are excluded: x = 5 with width 10 covers columns 5 to
                // 14. Checking every pixel of the window catches both gaps and spills.
                bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                ASSERT_EQ(rgb(x, y), inside ? 0xFFFFFFu : 0u) << "case " << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

// All seven calls share one untouched window, so a single pixel from any of them makes the final
// count fail.
TEST_F(Draw, ZeroOrNegativeSizesDrawNothing)
{
    PIQ_draw_filled_rectangle(5, 5, 0, 10, white);
    PIQ_draw_filled_rectangle(5, 5, 10, -1, white);
    PIQ_draw_rectangle(5, 5, -4, 4, white);
    PIQ_draw_circle(20, 20, 0, white);
    PIQ_draw_filled_circle(20, 20, -3, white);
    PIQ_draw_ellipse(20, 20, 0, 5, white);
    PIQ_draw_filled_ellipse(20, 20, 5, -5, white);
    EXPECT_EQ(inked(), 0);
}

TEST_F(Draw, RectangleOutlineHasItsFourSidesOnly)
{
    PIQ_draw_rectangle(10, 10, 20, 8, white);
    // Width and height count pixels, so the last column is 10 + 20 - 1 = 29 and the last row 10 +
    // 8 - 1 = 17.
    for (int x = 10; x < 30; ++x) {
        EXPECT_EQ(rgb(x, 10), 0xFFFFFFu);
        EXPECT_EQ(rgb(x, 17), 0xFFFFFFu);
    }
    for (int y = 10; y < 18; ++y) {
        EXPECT_EQ(rgb(10, y), 0xFFFFFFu);
        EXPECT_EQ(rgb(29, y), 0xFFFFFFu);
    }
    EXPECT_EQ(inked(11, 11, 29, 17), 0);               // inside
    // The corners are counted with the rows, which leaves 8 - 2 = 6 pixels for each column: 52 in
    // all.
    EXPECT_EQ(inked(), 2 * 20 + 2 * 6);                // nothing outside
}

TEST_F(Draw, TranslucentColoursBlendAndOpaqueOnesReplace)
{
    PIQ_draw_filled_rectangle(0, 0, 10, 10, PIQ_rgba(200, 100, 0, 255));
    PIQ_draw_filled_rectangle(0, 0, 10, 10, PIQ_rgba(0, 0, 255, 0));  // invisible
    // Alpha 0 must leave the opaque colour beneath exactly as it was: 200, 100, 0 is C8, 64, 00.
    EXPECT_EQ(rgb(5, 5), 0xC86400u);
    PIQ_draw_filled_rectangle(20, 0, 10, 10, PIQ_rgba(255, 255, 255, 127));
    uint32_t half = rgb(25, 5);
    // White at alpha 127 over black is about 255 * 127 / 255 = 127 in each channel; the margin of
    // 2 leaves room for the blend's rounding.
    for (int shift : {16, 8, 0}) EXPECT_NEAR(static_cast<int>((half >> shift) & 0xFF), 127, 2);
    PIQ_draw_point(40, 5, PIQ_rgba(255, 0, 0, 127));
    EXPECT_NEAR(static_cast<int>(rgb(40, 5) >> 16), 127, 2);
    EXPECT_EQ(rgb(40, 5) & 0xFFFF, 0u);
}

TEST_F(Draw, PointSetsOnePixelAndIgnoresPointsOutside)
{
    PIQ_draw_point(3, 4, white);
    // A column equal to the width, or a row equal to the height, is the first one outside. Without
    // a column check, the point at (width, 0) could land at the start of the next row, which the
    // count of one would reveal.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {width, 0}, {0, height}, {100000, -100000}})
        PIQ_draw_point(x, y, white);
    EXPECT_EQ(rgb(3, 4), 0xFFFFFFu);
    EXPECT_EQ(inked(), 1);
}

TEST_F(Draw, CirclesAndEllipsesReachTheirRadiiAndNoFurther)
{
    PIQ_draw_circle(20, 20, 10, white);
    for (auto [x, y] : {std::pair{30, 20}, {10, 20}, {20, 30}, {20, 10}}) EXPECT_EQ(rgb(x, y), 0xFFFFFFu);
    EXPECT_EQ(rgb(20, 20), 0u);
    // Column 31 is the first past 20 + 10, so the circle may not reach it.
    EXPECT_EQ(inked(31, 0, width, height), 0);
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));

    PIQ_draw_filled_ellipse(30, 24, 20, 6, white);
    for (auto [x, y] : {std::pair{30, 24}, {50, 24}, {10, 24}, {30, 30}, {30, 18}}) EXPECT_EQ(rgb(x, y), 0xFFFFFFu);
    // One pixel beyond each radius: 30 + 20 + 1 = 51 across and 24 + 6 + 1 = 31 down.
    EXPECT_EQ(rgb(51, 24), 0u);
    EXPECT_EQ(rgb(30, 31), 0u);
}

TEST_F(Draw, LinesJoinTheirEndsAndAreClipped)
{
    PIQ_draw_line(2, 3, 40, 30, white);
    EXPECT_EQ(rgb(2, 3), 0xFFFFFFu);
    EXPECT_EQ(rgb(40, 30), 0xFFFFFFu);
    // A column that runs one row past the window, as a picker's bar does.
    PIQ_draw_line(50, 40, 50, height, white);
    // The line's end row equals the height and lies outside, so clipping must drop that pixel and
    // still keep the rows down to the last one.
    for (int y = 40; y < height; ++y) EXPECT_EQ(rgb(50, y), 0xFFFFFFu);
    EXPECT_EQ(rgb(50, 39), 0u);
}

TEST_F(Draw, PolygonsOutlineAndFill)
{
    // A parallelogram: at row 20 its sides are at x = 15 and x = 35, so (25, 20) is inside and (5,
    // 20) outside. The same inner point must be empty after the outline and blue after the fill.
    const int xs[] = {10, 20, 40, 30}, ys[] = {10, 30, 30, 10};
    PIQ_draw_polygon(xs, ys, 4, white);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rgb(xs[i], ys[i]), 0xFFFFFFu);
    EXPECT_EQ(rgb(25, 20), 0u);
    PIQ_draw_filled_polygon(xs, ys, 4, PIQ_rgba(0, 0, 255, 255));
    EXPECT_EQ(rgb(25, 20), 0x0000FFu);
    EXPECT_EQ(rgb(5, 20), 0u);
}

TEST_F(Draw, BezierCurveStartsAndEndsAtItsOuterControlPoints)
{
    // The x values are evenly spaced, so x grows steadily as 5 + 45t and the curve crosses each
    // column from 5 to 50 without turning back.
    const int xs[] = {5, 20, 35, 50}, ys[] = {10, 40, 10, 40};
    PIQ_draw_bezier_curve(xs, ys, 4, white);
    EXPECT_EQ(rgb(5, 10), 0xFFFFFFu);
    EXPECT_EQ(rgb(50, 40), 0xFFFFFFu);
    // The curve stays within its control points' hull and is continuous
    // enough to mark every column between its ends.
    for (int x = 5; x <= 50; ++x) EXPECT_GT(inked(x, 0, x + 1, height), 0) << x;
    EXPECT_EQ(inked(0, 0, 5, height), 0);
}

TEST_F(Draw, BadVertexListsDrawNothing)
{
    const int xs[] = {1, 2}, ys[] = {1, 2};
    PIQ_draw_polygon(xs, ys, 2, white);
    // The count of 4 is more than the two entries ys holds, so the null array has to be noticed
    // before the other one is read. The same goes for the curve below.
    PIQ_draw_filled_polygon(nullptr, ys, 4, white);
    PIQ_draw_bezier_curve(xs, nullptr, 4, white);
    PIQ_draw_bezier_curve(xs, ys, -1, white);
    EXPECT_EQ(inked(), 0);
}

// Every outline and fill at alpha 128 over black: each pixel of the shape
// blended once (255 at alpha 128 gives 127), on exactly the pixels of the
// same shape drawn opaque.
class BlendOnce : public ::testing::Test {
protected:
    static constexpr int w = 200, h = 150;
    void SetUp() override { PIQ_create_window("test", "test", w, h); }
    void TearDown() override { PIQ_free_window(); }
    // Returns the window row by row as 0xRRGGBB values, so entry i is the pixel at column i % w
    // and row i / w. Going through SDL_GetRGB keeps the comparison independent of the surface's
    // channel order.
    static std::vector<uint32_t> picture()
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        std::vector<uint32_t> p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8 r, g, b;
                // The pitch is in bytes and may exceed the visible row, so it is divided by 4 to
                // step in 32-bit pixels.
                SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
                p.push_back(static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b);
            }
        return p;
    }
};

// Draws each shape twice from a black window, opaque and then at alpha 128, and compares the two
// pictures pixel by pixel. The opaque one tells which pixels belong to the shape; the other tells
// how often each was blended.
TEST_F(BlendOnce, EveryOutlineAndFill)
{
    // The vertex arrays are static so that the lambdas below can use them without capturing
    // anything.
    static const int tri_x[] = {20, 150, 60}, tri_y[] = {10, 40, 140};
    static const int star_x[] = {100, 130, 40, 160, 70}, star_y[] = {5, 140, 50, 50, 140};
    static const int bez_x[] = {10, 190, 0, 180, 30}, bez_y[] = {10, 140, 140, 10, 75};
    static const int zig_x[] = {10, 190, 10, 190, 10, 190}, zig_y[] = {10, 20, 30, 40, 50, 60};
    struct Case {
        const char* name;
        std::function<void(PIQ_Color)> draw;
    } cases[] = {
        {"ellipse", [](PIQ_Color c) { PIQ_draw_ellipse(100, 75, 40, 20, c); }},
        {"flat ellipse", [](PIQ_Color c) { PIQ_draw_ellipse(100, 75, 90, 2, c); }},
        {"tall ellipse", [](PIQ_Color c) { PIQ_draw_ellipse(100, 75, 3, 70, c); }},
        {"filled ellipse", [](PIQ_Color c) { PIQ_draw_filled_ellipse(100, 75, 40, 20, c); }},
        {"circle", [](PIQ_Color c) { PIQ_draw_circle(100, 75, 60, c); }},
        {"circle clipped", [](PIQ_Color c) { PIQ_draw_circle(190, 10, 60, c); }},
        {"filled circle", [](PIQ_Color c) { PIQ_draw_filled_circle(100, 75, 60, c); }},
        {"polygon", [](PIQ_Color c) { PIQ_draw_polygon(tri_x, tri_y, 3, c); }},
        {"polygon crossing itself", [](PIQ_Color c) { PIQ_draw_polygon(star_x, star_y, 5, c); }},
        {"filled polygon", [](PIQ_Color c) { PIQ_draw_filled_polygon(tri_x, tri_y, 3, c); }},
        {"filled polygon crossing itself", [](PIQ_Color c) { PIQ_draw_filled_polygon(star_x, star_y, 5, c); }},
        {"bezier", [](PIQ_Color c) { PIQ_draw_bezier_curve(bez_x, bez_y, 5, c); }},
        {"bezier zigzag", [](PIQ_Color c) { PIQ_draw_bezier_curve(zig_x, zig_y, 6, c); }},
        {"line", [](PIQ_Color c) { PIQ_draw_line(3, 140, 190, 7, c); }},
        {"line of one pixel", [](PIQ_Color c) { PIQ_draw_line(50, 50, 50, 50, c); }},
        {"vertical line", [](PIQ_Color c) { PIQ_draw_line(50, 10, 50, 140, c); }},
        {"rectangle", [](PIQ_Color c) { PIQ_draw_rectangle(10, 20, 150, 100, c); }},
        {"filled rectangle", [](PIQ_Color c) { PIQ_draw_filled_rectangle(10, 20, 150, 100, c); }},
        {"point", [](PIQ_Color c) { PIQ_draw_point(7, 9, c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PIQ_draw_filled_rectangle(0, 0, w, h, PIQ_rgba(0, 0, 0, 255));
        c.draw(PIQ_rgba(255, 255, 255, 255));
        const std::vector<uint32_t> opaque = picture();
        PIQ_draw_filled_rectangle(0, 0, w, h, PIQ_rgba(0, 0, 0, 255));
        c.draw(PIQ_rgba(255, 255, 255, 128));
        const std::vector<uint32_t> half = picture();
        int drawn = 0;
        for (std::size_t i = 0; i < half.size(); ++i) {
            // A pixel blended twice would go halfway from 127 to 255 again and read about 191.
            // Likely places are where edges meet or cross, or where a curve's steps land on the
            // same pixel.
            ASSERT_TRUE(half[i] == 0 || half[i] == 0x7F7F7Fu)
                << "pixel " << i % w << ", " << i / w << " reads " << std::hex << half[i];
            ASSERT_EQ(half[i] != 0, opaque[i] == 0xFFFFFFu) << "pixel " << i % w << ", " << i / w;
            drawn += half[i] != 0;
        }
        // A shape that drew nothing in either pass would satisfy every comparison above, so at
        // least one pixel is required.
        EXPECT_GT(drawn, 0);
    }
}

// Radii and coordinates anywhere in the int range: no overflow (the
// sanitizer build checks), and the pixels where the shape meets the window.
TEST_F(Draw, ExtremeRadiiAndCoordinates)
{
    const PIQ_Color black = PIQ_rgba(0, 0, 0, 255);
    // The radii sit on both sides of the largest signed 16-bit value, 32767, and go up to INT_MAX,
    // where centre plus radius no longer fits in an int. Even the smallest is far larger than the
    // window, so fills cover all of it and outlines miss it.
    for (int r : {32767, 32768, 40000, 1 << 20, INT_MAX}) {
        SCOPED_TRACE(r);
        for (int alpha : {255, 128}) {
            PIQ_draw_filled_rectangle(0, 0, width, height, black);
            PIQ_draw_filled_circle(32, 24, r, PIQ_rgba(255, 255, 255, alpha));
            EXPECT_EQ(inked(), width * height);
            PIQ_draw_filled_rectangle(0, 0, width, height, black);
            PIQ_draw_filled_ellipse(32, 24, r, r, PIQ_rgba(255, 255, 255, alpha));
            EXPECT_EQ(inked(), width * height);
            PIQ_draw_filled_rectangle(0, 0, width, height, black);
            PIQ_draw_circle(32, 24, r, PIQ_rgba(255, 255, 255, alpha));  // all outside
            PIQ_draw_ellipse(32, 24, r, r, PIQ_rgba(255, 255, 255, alpha));
            EXPECT_EQ(inked(), 0);
        }
    }
    // Huge shapes whose edge crosses the window: a circle's left end at
    // x = 10 is a column there, one pixel a row.
    for (int alpha : {255, 128}) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        // Over the 24 rows above the centre the edge moves by about 24 * 24 / (2 * 100000) = 0.003
        // pixels, so it stays in column 10.
        PIQ_draw_circle(10 + 100000, 24, 100000, PIQ_rgba(255, 255, 255, alpha));
        for (int y = 0; y < height; ++y) EXPECT_EQ(inked(0, y, width, y + 1), 1) << "row " << y;
        EXPECT_NE(rgb(10, 24), 0u);
    }
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    // The centre itself fits in an int, and adding the radius brings the right end back to 40.
    // Columns 0 to 40 are therefore filled, 41 of them, and the curvature is too slight to show.
    PIQ_draw_filled_ellipse(40 - INT_MAX, 24, INT_MAX, INT_MAX, white);  // its right end at x = 40
    EXPECT_EQ(inked(0, 0, 41, height), 41 * height);
    EXPECT_EQ(inked(41, 0, width, height), 0);
    // Lines, polygons and curves between the ends of the range.
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    // The difference between the ends, 4294967295, does not fit in an int. The line is the
    // diagonal x = y, so it marks one pixel in each row of the window.
    PIQ_draw_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, white);
    EXPECT_EQ(inked(), height);
    for (int i = 0; i < height; ++i) EXPECT_EQ(rgb(i, i), 0xFFFFFFu);
    // A square with its corners at the ends of the int range: its outline lies far outside the
    // window while its inside covers all of it. The curve on the same points misses too, since at
    // its middle y is near 0 but x is about half of INT_MAX.
    const int xs[] = {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, ys[] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    PIQ_draw_polygon(xs, ys, 4, white);
    PIQ_draw_bezier_curve(xs, ys, 4, white);
    EXPECT_EQ(inked(), 0);
    PIQ_draw_filled_polygon(xs, ys, 4, PIQ_rgba(255, 255, 255, 128));
    EXPECT_EQ(inked(), width * height);
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    // This one's right side is at INT_MIN + INT_MAX - 1 = -2, just left of the window. The next
    // two start at INT_MAX, where adding the width in an int would overflow.
    PIQ_draw_rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX, white);
    PIQ_draw_rectangle(INT_MAX, INT_MAX, INT_MAX, INT_MAX, white);
    PIQ_draw_filled_rectangle(INT_MAX, 0, INT_MAX, 10, white);
    EXPECT_EQ(inked(), 0);
}

// A curve of many control points costs a bounded time, and a window close
// that arrives while it is drawn is handled at the next present.
TEST_F(Draw, LongBezierCurvesEndAndTheCloseIsSeen)
{
    // Static, so the callback can count without a capture.
    static int exits = 0;
    PIQ_execute_at_exit([](void*) { ++exits; }, nullptr);
    std::vector<int> xs, ys;
    for (int i = 0; i < 300; ++i) {
        // The points jump between columns 3 and 60 while y climbs from 0 to 299 * 45 / 299 = 45,
        // so the curve starts at (3, 0), the pixel read at the end.
        xs.push_back(i % 2 ? 60 : 3);
        ys.push_back(i * 45 / 299);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The close is queued before any drawing, so it is already waiting during all twenty curves.
    // The callback count must stay 0 until the present and then be exactly 1, which shows that
    // drawing does not act on the event.
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    for (int round = 0; round < 20; ++round) PIQ_draw_bezier_curve(xs.data(), ys.data(), 300, white);
    EXPECT_EQ(exits, 0);
    PIQ_actualise_window();
    EXPECT_EQ(exits, 1);
    EXPECT_NE(rgb(3, 0), 0u);
    EXPECT_GT(inked(), 40);
}

// Uses no fixture, so it opens no window, and it relies on earlier tests having freed theirs. The
// calls need only return, and both sizes must read 0.
TEST(DrawWithoutWindow, EveryCallIsHarmless)
{
    const int xs[] = {1, 2, 3}, ys[] = {1, 5, 1};
    PIQ_draw_point(1, 1, 0xFFFFFFFFu);
    PIQ_draw_line(0, 0, 5, 5, 0xFFFFFFFFu);
    PIQ_draw_filled_rectangle(0, 0, 5, 5, 0xFFFFFFFFu);
    PIQ_draw_filled_circle(3, 3, 2, 0xFFFFFFFFu);
    PIQ_draw_filled_polygon(xs, ys, 3, 0xFFFFFFFFu);
    PIQ_draw_text(0, 0, "x", 0xFFFFFFFFu);
    PIQ_actualise_window();
    EXPECT_EQ(PIQ_get_window_width(), 0);
    EXPECT_EQ(PIQ_get_window_height(), 0);
}

}  // namespace
