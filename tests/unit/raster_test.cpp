// The rasterizers on plain pixel buffers: the blend, each shape's pixels,
// clipping, and inputs at the ends of the int range.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pure/raster.hpp"

namespace {

using namespace piq::raster;

// A buffer with a margin of guard pixels around the drawable part, so that
// a write outside the clip shows.
struct Buffer {
    static constexpr std::uint32_t guard = 0xDEADBEEFu;
    int width, height, margin;
    std::vector<std::uint32_t> data;
    Target target;

    Buffer(int w, int h, int m = 3) : width(w), height(h), margin(m)
    {
        const int stride = w + 2 * m;
        data.assign(static_cast<std::size_t>(stride) * (h + 2 * m), guard);
        target.pixels = data.data() + m * stride + m;
        target.pitch = stride * 4;
        target.width = w;
        target.height = h;
        target.clip = {0, 0, w, h};
        clear(0);
    }
    void clear(std::uint32_t v)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) at(x, y) = v;
    }
    std::uint32_t& at(int x, int y) { return target.row(y)[x]; }
    bool guards_intact() const
    {
        const int stride = width + 2 * margin;
        for (int y = -margin; y < height + margin; ++y)
            for (int x = -margin; x < width + margin; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                if (!inside && data[static_cast<std::size_t>((y + margin) * stride + x + margin)] != guard)
                    return false;
            }
        return true;
    }
    // The picture as text, '#' for a pixel that is not black.
    std::string picture()
    {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) s += at(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

std::uint32_t channel_blend(std::uint32_t s, std::uint32_t t, std::uint32_t a)
{
    return static_cast<std::uint32_t>(static_cast<int>(t) + ((static_cast<int>(s) - static_cast<int>(t)) * static_cast<int>(a) >> 8));
}

TEST(Blend, EveryAlphaAndLengthFollowsTheFormulaAndSetsTheFourthByte)
{
    const Format formats[] = {{16, 8, 0, 0}, {0, 8, 16, 0xFF000000u}, {24, 16, 8, 0x000000A5u}};
    for (const Format& f : formats) {
        SCOPED_TRACE(testing::Message() << "red at bit " << f.red_shift);
        for (std::uint32_t a = 0; a < 256; a += (a < 4 || a > 251) ? 1 : 7) {
            const Color c = 0xC8640Au << 8 | a;  // 200, 100, 10
            // Every length up to three blocks of four and a remainder,
            // from each start modulo four.
            for (std::size_t start = 0; start < 4; ++start)
                for (std::size_t n = 0; n <= 13; ++n) {
                    std::vector<std::uint32_t> px(20);
                    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint32_t>(0x5A000000u + i * 0x0B1D2Fu);
                    const std::vector<std::uint32_t> before = px;
                    blend_span(px.data() + start, n, c, f);
                    for (std::size_t i = 0; i < px.size(); ++i) {
                        std::uint32_t want = before[i];
                        if (i >= start && i < start + n && a > 0) {
                            auto ch = [&](int shift) { return before[i] >> shift & 0xFF; };
                            std::uint32_t r = a == 255 ? 200 : channel_blend(200, ch(f.red_shift), a);
                            std::uint32_t g = a == 255 ? 100 : channel_blend(100, ch(f.green_shift), a);
                            std::uint32_t b = a == 255 ? 10 : channel_blend(10, ch(f.blue_shift), a);
                            const std::uint32_t rgb = 0xFFu << f.red_shift | 0xFFu << f.green_shift | 0xFFu << f.blue_shift;
                            want = r << f.red_shift | g << f.green_shift | b << f.blue_shift | (f.fixed & ~rgb);
                        }
                        ASSERT_EQ(px[i], want) << "alpha " << a << " start " << start << " length " << n << " pixel " << i;
                    }
                }
        }
    }
}

TEST(Blend, AllChannelValuesAtHalfAlpha)
{
    const Format f;
    for (std::uint32_t s = 0; s < 256; s += 5)
        for (std::uint32_t t = 0; t < 256; ++t) {
            std::uint32_t p[5];
            for (std::uint32_t& q : p) q = t << 16 | (255 - t) << 8 | t;
            blend_span(p, 5, s << 24 | s << 16 | s << 8 | 128, f);
            for (std::uint32_t q : p) {
                ASSERT_EQ(q >> 16 & 0xFF, channel_blend(s, t, 128)) << s << " over " << t;
                ASSERT_EQ(q >> 8 & 0xFF, channel_blend(s, 255 - t, 128)) << s << " over " << 255 - t;
            }
        }
}

// One drawing call on a target.
using Draw = std::function<piq::Rect(const Target&, Color)>;

struct Shape {
    const char* name;
    Draw draw;
};

const int tri_x[] = {5, 40, 20}, tri_y[] = {5, 12, 35};
const int star_x[] = {30, 38, 10, 50, 22}, star_y[] = {2, 34, 12, 12, 34};  // crosses itself
const int spike_x[] = {10, 50, 10, 10}, spike_y[] = {20, 21, 22, 20};      // edges nearly on each other
const int dup_x[] = {8, 8, 30, 30, 8}, dup_y[] = {8, 8, 30, 8, 8};         // repeated vertices
const int bez_x[] = {5, 60, 0, 55}, bez_y[] = {5, 40, 40, 5};              // loops over itself
const int bez_line_x[] = {3, 50}, bez_line_y[] = {30, 4};
const int bez_same_x[] = {20, 20, 20}, bez_same_y[] = {9, 9, 9};

std::vector<Shape> shapes()
{
    std::vector<Shape> v = {
        {"point", [](const Target& t, Color c) { return point(t, 7, 9, c); }},
        {"line flat", [](const Target& t, Color c) { return line(t, 2, 3, 50, 3, c); }},
        {"line steep", [](const Target& t, Color c) { return line(t, 9, 1, 14, 40, c); }},
        {"line diagonal", [](const Target& t, Color c) { return line(t, 40, 2, 2, 40, c); }},
        {"line one pixel", [](const Target& t, Color c) { return line(t, 5, 5, 5, 5, c); }},
        {"line vertical", [](const Target& t, Color c) { return line(t, 30, 40, 30, 2, c); }},
        {"rectangle", [](const Target& t, Color c) { return rectangle(t, 4, 6, 30, 20, c); }},
        {"rectangle one row", [](const Target& t, Color c) { return rectangle(t, 4, 6, 30, 1, c); }},
        {"rectangle one column", [](const Target& t, Color c) { return rectangle(t, 4, 6, 1, 9, c); }},
        {"rectangle two by two", [](const Target& t, Color c) { return rectangle(t, 4, 6, 2, 2, c); }},
        {"filled rectangle", [](const Target& t, Color c) { return filled_rectangle(t, 3, 2, 41, 17, c); }},
        {"circle", [](const Target& t, Color c) { return circle(t, 30, 22, 17, c); }},
        {"circle radius 1", [](const Target& t, Color c) { return circle(t, 30, 22, 1, c); }},
        {"filled circle", [](const Target& t, Color c) { return filled_circle(t, 30, 22, 17, c); }},
        {"ellipse", [](const Target& t, Color c) { return ellipse(t, 30, 22, 25, 12, c); }},
        {"ellipse tall", [](const Target& t, Color c) { return ellipse(t, 30, 22, 6, 20, c); }},
        {"ellipse flat", [](const Target& t, Color c) { return ellipse(t, 30, 22, 28, 1, c); }},
        {"filled ellipse", [](const Target& t, Color c) { return filled_ellipse(t, 30, 22, 25, 12, c); }},
        {"polygon", [](const Target& t, Color c) { return polygon(t, tri_x, tri_y, 3, c); }},
        {"polygon crossing", [](const Target& t, Color c) { return polygon(t, star_x, star_y, 5, c); }},
        {"polygon spike", [](const Target& t, Color c) { return polygon(t, spike_x, spike_y, 4, c); }},
        {"polygon repeated vertices", [](const Target& t, Color c) { return polygon(t, dup_x, dup_y, 5, c); }},
        {"filled polygon", [](const Target& t, Color c) { return filled_polygon(t, tri_x, tri_y, 3, c); }},
        {"filled polygon crossing", [](const Target& t, Color c) { return filled_polygon(t, star_x, star_y, 5, c); }},
        {"filled polygon spike", [](const Target& t, Color c) { return filled_polygon(t, spike_x, spike_y, 4, c); }},
        {"bezier", [](const Target& t, Color c) { return bezier(t, bez_x, bez_y, 4, c); }},
        {"bezier of two points", [](const Target& t, Color c) { return bezier(t, bez_line_x, bez_line_y, 2, c); }},
        {"bezier of one place", [](const Target& t, Color c) { return bezier(t, bez_same_x, bez_same_y, 3, c); }},
    };
    return v;
}

// At alpha 128 on black each pixel of a shape reads 127 (blended once);
// the pixels are those of the opaque shape; nothing outside the buffer is
// written, and the touched rectangle holds every pixel drawn.
TEST(Shapes, TranslucentColoursBlendEachPixelOnce)
{
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        Buffer opaque(64, 48), half(64, 48);
        s.draw(opaque.target, 0xFFFFFFFFu);
        const piq::Rect touched = s.draw(half.target, 0xFFFFFF80u);
        int drawn = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t p = half.at(x, y);
                ASSERT_TRUE(p == 0 || p == 0x7F7F7Fu) << "pixel " << x << ", " << y << " reads " << std::hex << p;
                ASSERT_EQ(p != 0, opaque.at(x, y) == 0xFFFFFFu) << "pixel " << x << ", " << y;
                if (p) {
                    ++drawn;
                    EXPECT_TRUE(x >= touched.x0 && x < touched.x1 && y >= touched.y0 && y < touched.y1)
                        << "pixel " << x << ", " << y << " outside the touched rectangle";
                }
            }
        EXPECT_GT(drawn, 0);
        EXPECT_TRUE(half.guards_intact());
        // An invisible colour draws nothing.
        Buffer none(64, 48);
        EXPECT_TRUE(s.draw(none.target, 0xFFFFFF00u).empty());
        EXPECT_EQ(none.picture(), Buffer(64, 48).picture());
    }
}

// Drawn with a clip rectangle, a shape changes exactly the pixels of the
// unclipped shape that lie inside the clip.
TEST(Shapes, ClippingKeepsExactlyThePixelsInside)
{
    const piq::Rect clips[] = {{10, 8, 40, 30}, {0, 0, 1, 48}, {31, 0, 32, 48}, {0, 22, 64, 23}, {50, 40, 64, 48}, {20, 20, 20, 30}};
    for (const Shape& s : shapes())
        for (const piq::Rect& clip : clips) {
            SCOPED_TRACE(testing::Message() << s.name << ", clip " << clip.x0 << "," << clip.y0 << " to "
                                            << clip.x1 << "," << clip.y1);
            Buffer whole(64, 48), part(64, 48);
            s.draw(whole.target, 0xFFFFFF80u);
            part.target.clip = clip;
            s.draw(part.target, 0xFFFFFF80u);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool in = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    ASSERT_EQ(part.at(x, y), in ? whole.at(x, y) : 0u) << "pixel " << x << ", " << y;
                }
        }
}

// Small shapes, pixel by pixel.
TEST(Shapes, SmallShapesHaveTheirExactPixels)
{
    struct Case {
        const char* name;
        int w, h;
        Draw draw;
        const char* picture;
    } cases[] = {
        {"circle radius 3", 9, 9, [](const Target& t, Color c) { return circle(t, 4, 4, 3, c); },
         ".........\n"
         "...###...\n"
         "..#...#..\n"
         ".#.....#.\n"
         ".#.....#.\n"
         ".#.....#.\n"
         "..#...#..\n"
         "...###...\n"
         ".........\n"},
        {"filled circle radius 3", 9, 9, [](const Target& t, Color c) { return filled_circle(t, 4, 4, 3, c); },
         ".........\n"
         "....#....\n"
         "..#####..\n"
         ".#######.\n"
         ".#######.\n"
         ".#######.\n"
         "..#####..\n"
         "....#....\n"
         ".........\n"},
        // The rows at y = +-1 take every column nearer to them than to the
        // middle row: x^2 / 25 + (1/2)^2 < 1 up to |x| = 4.
        {"ellipse 5 by 1", 13, 5, [](const Target& t, Color c) { return ellipse(t, 6, 2, 5, 1, c); },
         ".............\n"
         "..#########..\n"
         ".#.........#.\n"
         "..#########..\n"
         ".............\n"},
        // Nearest pixel in each column: y = 2x/7 rounds to 0, 0, 1, 1, 1, 1, 2, 2.
        {"line", 9, 4, [](const Target& t, Color c) { return line(t, 0, 0, 7, 2, c); },
         "##.......\n"
         "..####...\n"
         "......##.\n"
         ".........\n"},
        {"same line drawn backwards", 9, 4, [](const Target& t, Color c) { return line(t, 7, 2, 0, 0, c); },
         "##.......\n"
         "..####...\n"
         "......##.\n"
         ".........\n"},
        // The row at the bottom vertex and the outline's pixels belong to
        // the filled polygon.
        {"filled triangle", 8, 6, [](const Target& t, Color c) {
             static const int xs[] = {1, 6, 1}, ys[] = {0, 5, 5};
             return filled_polygon(t, xs, ys, 3, c);
         },
         ".#......\n"
         ".##.....\n"
         ".###....\n"
         ".####...\n"
         ".#####..\n"
         ".######.\n"},
    };
    for (const Case& c : cases) {
        Buffer b(c.w, c.h);
        c.draw(b.target, 0xFFFFFFFFu);
        EXPECT_EQ("\n" + b.picture(), "\n" + std::string(c.picture)) << c.name;
    }
}

// Outlines of circles and ellipses: symmetric, 8-connected, one pixel in
// every row they span at the sides, reaching their radii exactly.
TEST(Shapes, EllipseOutlinesAreClosedSymmetricCurves)
{
    const int radii[][2] = {{1, 1}, {2, 1}, {1, 7}, {3, 3}, {10, 10}, {40, 20}, {20, 40}, {60, 3}, {3, 60}, {45, 44}, {61, 1}, {17, 13}};
    for (const auto& [a, b] : radii) {
        SCOPED_TRACE(testing::Message() << "radii " << a << ", " << b);
        const int w = 2 * a + 3, h = 2 * b + 3, cx = a + 1, cy = b + 1;
        Buffer buf(w, h);
        ellipse(buf.target, cx, cy, a, b, 0xFFFFFFFFu);
        auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && buf.at(x, y) != 0; };
        EXPECT_TRUE(on(cx + a, cy) && on(cx - a, cy) && on(cx, cy + b) && on(cx, cy - b));
        int count = 0, start_x = -1, start_y = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (on(x, y)) {
                    ++count;
                    if (start_x < 0) start_x = x, start_y = y;
                    ASSERT_TRUE(on(2 * cx - x, y) && on(x, 2 * cy - y)) << "not symmetric at " << x << ", " << y;
                    ASSERT_LE(std::abs(x - cx), a);
                    ASSERT_LE(std::abs(y - cy), b);
                }
        // Every pixel reachable from the first through 8-neighbours.
        std::vector<char> seen(static_cast<std::size_t>(w * h));
        std::vector<std::pair<int, int>> todo{{start_x, start_y}};
        seen[static_cast<std::size_t>(start_y * w + start_x)] = 1;
        int reached = 0;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            ++reached;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (on(x + dx, y + dy) && !seen[static_cast<std::size_t>((y + dy) * w + x + dx)]) {
                        seen[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
                        todo.push_back({x + dx, y + dy});
                    }
        }
        EXPECT_EQ(reached, count) << "the outline falls apart";
        // Each pixel lies within a pixel of the true curve.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (on(x, y)) {
                    const double u = (x - cx) / static_cast<double>(a), v = (y - cy) / static_cast<double>(b);
                    const double r = std::sqrt(u * u + v * v);
                    const double dist = std::abs(r - 1) * std::min(a, b);  // at most the distance along an axis
                    ASSERT_LT(dist, 1.0) << x << ", " << y;
                }
        // The filled ellipse, row by row, reaches at least the outline's
        // pixel nearest the centre on each side and never beyond the
        // outline.
        Buffer fill(w, h);
        filled_ellipse(fill.target, cx, cy, a, b, 0xFFFFFFFFu);
        for (int y = 0; y < h; ++y) {
            int inner = -1, outer = -1;
            for (int x = cx; x < w; ++x)
                if (on(x, y)) {
                    if (inner < 0) inner = x;
                    outer = x;
                }
            for (int x = 0; x < w; ++x) {
                const bool filled = fill.at(x, y) != 0;
                if (inner >= 0 && x >= 2 * cx - inner && x <= inner) {
                    ASSERT_TRUE(filled) << "hole at " << x << ", " << y;
                }
                if (outer < 0 || x < 2 * cx - outer || x > outer) {
                    ASSERT_FALSE(filled) << "beyond at " << x << ", " << y;
                }
            }
        }
    }
}

// Coordinates and radii anywhere in the int range: no overflow, time
// bounded by the buffer, and the right pixels where the shape meets it.
TEST(Shapes, ExtremeCoordinatesAndRadii)
{
    Buffer b(64, 48);
    auto count = [&] {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) n += b.at(x, y) != 0;
        return n;
    };
    const Color white = 0xFFFFFFFFu;
    // Fills that contain the whole buffer.
    for (long long r : {42LL, 32768LL, 1000000LL, static_cast<long long>(INT_MAX)}) {
        b.clear(0);
        filled_circle(b.target, 32, 24, r, white);
        EXPECT_EQ(count(), 64 * 48) << "filled circle of radius " << r;
        b.clear(0);
        filled_ellipse(b.target, 32, 24, r, r, white);
        EXPECT_EQ(count(), 64 * 48) << "filled ellipse of radius " << r;
        // The outline then lies outside.
        b.clear(0);
        circle(b.target, 32, 24, r, white);
        EXPECT_EQ(count(), 0) << "circle of radius " << r;
    }
    b.clear(0);
    filled_rectangle(b.target, INT_MIN, INT_MIN, 4294967295LL, 4294967295LL, white);
    EXPECT_EQ(count(), 64 * 48);
    const int big_x[] = {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, big_y[] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    b.clear(0);
    filled_polygon(b.target, big_x, big_y, 4, white);
    EXPECT_EQ(count(), 64 * 48);

    // A circle of radius INT_MAX whose leftmost point is at x = 5: its
    // outline crosses the buffer as a column near x = 5, one pixel a row.
    b.clear(0);
    circle(b.target, 5LL + INT_MAX, 24, INT_MAX, white);
    for (int y = 0; y < 48; ++y) {
        int n = 0;
        for (int x = 0; x < 64; ++x) n += b.at(x, y) != 0;
        EXPECT_EQ(n, 1) << "row " << y;
    }
    EXPECT_NE(b.at(5, 24), 0u);
    // The same at the top of a huge ellipse: one pixel per column on row 3
    // near the middle.
    b.clear(0);
    ellipse(b.target, 32, 3LL + INT_MAX, INT_MAX, INT_MAX, white);
    for (int x = 0; x < 64; ++x) EXPECT_NE(b.at(x, 3), 0u) << "column " << x;
    EXPECT_EQ(count(), 64);

    // Lines between the ends of the range through the buffer.
    b.clear(0);
    line(b.target, INT_MIN, INT_MIN, INT_MAX, INT_MAX, white);
    for (int i = 0; i < 48; ++i) EXPECT_NE(b.at(i, i), 0u) << i;
    EXPECT_EQ(count(), 48);
    b.clear(0);
    line(b.target, INT_MIN, 7, INT_MAX, 7, white);
    line(b.target, 9, INT_MAX, 9, INT_MIN, white);
    EXPECT_EQ(count(), 64 + 48 - 1);

    // Shapes wholly outside draw nothing.
    b.clear(0);
    const int far_x[] = {INT_MAX, INT_MAX - 5, INT_MAX}, far_y[] = {INT_MIN, INT_MIN, INT_MIN + 9};
    circle(b.target, INT_MIN, INT_MIN, INT_MAX, white);
    filled_circle(b.target, INT_MAX, INT_MAX, 1000, white);
    ellipse(b.target, INT_MIN, 0, INT_MAX, INT_MAX, white);
    polygon(b.target, far_x, far_y, 3, white);
    filled_polygon(b.target, far_x, far_y, 3, white);
    bezier(b.target, far_x, far_y, 3, white);
    rectangle(b.target, INT_MAX, INT_MAX, INT_MAX, INT_MAX, white);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(b.guards_intact());
}

TEST(Bezier, ManyPointsAndFarPointsStayBounded)
{
    // A zigzag of 5000 control points across the buffer.
    std::vector<int> xs, ys;
    for (int i = 0; i < 5000; ++i) {
        xs.push_back(i % 2 ? INT_MAX : INT_MIN);
        ys.push_back(i * 10);
    }
    xs.front() = 2, ys.front() = 2;
    xs.back() = 60, ys.back() = 45;
    Buffer b(64, 48);
    bezier(b.target, xs.data(), ys.data(), static_cast<int>(xs.size()), 0xFFFFFFFFu);
    EXPECT_NE(b.at(2, 2), 0u);
    EXPECT_TRUE(b.guards_intact());

    // The curve of a straight control polygon is its segment.
    std::vector<int> lx, ly;
    for (int i = 0; i <= 300; ++i) lx.push_back(2 + i / 5), ly.push_back(3);
    Buffer s(64, 48);
    bezier(s.target, lx.data(), ly.data(), static_cast<int>(lx.size()), 0xFFFFFFFFu);
    for (int x = 2; x <= 62; ++x) EXPECT_NE(s.at(x, 3), 0u) << x;
    int n = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) n += s.at(x, y) != 0;
    EXPECT_EQ(n, 61);
}

}  // namespace
