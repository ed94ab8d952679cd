// measure_layout: the ticks drawn from the measured sizes line up with the
// drawn text and the drawn box, both centred; the picture stays 15 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "harness.hpp"

namespace {

constexpr uint32_t green = 0x00FF00, red = 0xFF0000, black = 0x000000;

// The columns of a row (or rows of a column) holding exactly that colour.
std::vector<int> in_row(const harness::Image& im, int y, uint32_t rgb)
{
    std::vector<int> xs;
    for (int x = 0; x < im.width; ++x)
        if (im.at(x, y) == rgb) xs.push_back(x);
    return xs;
}
std::vector<int> in_column(const harness::Image& im, int x, uint32_t rgb)
{
    std::vector<int> ys;
    for (int y = 0; y < im.height; ++y)
        if (im.at(x, y) == rgb) ys.push_back(y);
    return ys;
}

struct Rect {
    int O, N, E, S;  // first and last column, first and last row
};

// Reads the measured rectangle back from its eight ticks, checking each tick:
// 11 pixels long, 3 pixels away from the rectangle, nothing in the gap.
Rect from_ticks(const harness::Image& im, int top)
{
    Rect r{};
    std::vector<int> columns = in_row(im, top - 8, green);
    EXPECT_EQ(columns.size(), 2u) << "vertical ticks above row " << top;
    if (columns.size() != 2) return r;
    r.O = columns[0], r.E = columns[1], r.N = top;
    std::vector<int> rows = in_column(im, r.O - 8, green);
    EXPECT_EQ(rows.size(), 2u) << "horizontal ticks left of column " << r.O;
    if (rows.size() != 2) return r;
    EXPECT_EQ(rows[0], top);
    r.S = rows[1];
    for (int x : {r.O, r.E}) {
        for (int d = 3; d <= 13; ++d) {
            EXPECT_EQ(im.at(x, r.N - d), green) << x << " above by " << d;
            EXPECT_EQ(im.at(x, r.S + d), green) << x << " below by " << d;
        }
        EXPECT_EQ(im.at(x, r.N - 14), black);
        EXPECT_EQ(im.at(x, r.S + 14), black);
        for (int d = 1; d <= 2; ++d) {
            EXPECT_NE(im.at(x, r.N - d), green);
            EXPECT_NE(im.at(x, r.S + d), green);
        }
    }
    for (int y : {r.N, r.S}) {
        for (int d = 3; d <= 13; ++d) {
            EXPECT_EQ(im.at(r.O - d, y), green) << y << " left by " << d;
            EXPECT_EQ(im.at(r.E + d, y), green) << y << " right by " << d;
        }
        EXPECT_EQ(im.at(r.O - 14, y), black);
        EXPECT_EQ(im.at(r.E + 14, y), black);
    }
    return r;
}

TEST(MeasureLayout, TicksLineUpWithTheDrawnTextAndBox)
{
    harness::Started started("measure_layout", {"advanced - 1 - texts and boxes", "texts and boxes"});
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image im = p.grab_shown();
    ASSERT_EQ(im.width, 640);

    // The line of text: its ink lies inside the ticked rectangle and reaches
    // its left and right ends; the rectangle is centred.
    Rect t = from_ticks(im, 100);
    int width = t.E - t.O + 1;
    EXPECT_EQ(t.O, (640 - width) / 2);
    EXPECT_GT(width, 300);
    EXPECT_GE(t.S - t.N + 1, 10);
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = t.N - 2; y <= t.S + 2; ++y)
        for (int xx = t.O - 2; xx <= t.E + 2; ++xx)
            if (im.at(xx, y) != black) {
                // Text pixels are shades of green.
                EXPECT_EQ(im.at(xx, y) & 0xFF00FF, 0u) << xx << ", " << y;
                left = std::min(left, xx), right = std::max(right, xx);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GE(left, t.O);
    EXPECT_LE(left, t.O + 2);
    EXPECT_LE(right, t.E);
    EXPECT_GE(right, t.E - 3);
    EXPECT_GE(top, t.N);
    EXPECT_LE(bottom, t.S);

    // The box: its red border runs exactly along the ticked rectangle.
    Rect b = from_ticks(im, 300);
    int box_width = b.E - b.O + 1;
    EXPECT_EQ(b.O, (640 - box_width) / 2);
    for (int xx = b.O; xx <= b.E; ++xx) {
        ASSERT_EQ(im.at(xx, b.N), red) << xx;
        ASSERT_EQ(im.at(xx, b.S), red) << xx;
    }
    for (int y = b.N; y <= b.S; ++y) {
        ASSERT_EQ(im.at(b.O, y), red) << y;
        ASSERT_EQ(im.at(b.E, y), red) << y;
    }
    int middle_y = (b.N + b.S) / 2, middle_x = (b.O + b.E) / 2;
    EXPECT_EQ(im.at(b.O - 1, middle_y), black);
    EXPECT_EQ(im.at(b.E + 1, middle_y), black);
    EXPECT_EQ(im.at(middle_x, b.N - 1), black);
    EXPECT_EQ(im.at(middle_x, b.S + 1), black);

    // Inside: two lines of green text, each centred in the box.
    std::vector<std::pair<int, int>> bands;  // rows of each line, and its ink's left + right
    std::vector<std::pair<int, int>> extents;
    bool in_band = false;
    for (int y = b.N + 1; y < b.S; ++y) {
        int l = 640, r = -1;
        for (int xx = b.O + 1; xx < b.E; ++xx)
            if (im.at(xx, y) != black) l = std::min(l, xx), r = std::max(r, xx);
        if (r >= 0 && !in_band) bands.push_back({y, y}), extents.push_back({l, r});
        if (r >= 0) {
            bands.back().second = y;
            extents.back().first = std::min(extents.back().first, l);
            extents.back().second = std::max(extents.back().second, r);
        }
        in_band = r >= 0;
    }
    ASSERT_EQ(bands.size(), 2u);
    for (auto [l, r] : extents) EXPECT_NEAR((l + r) / 2.0, (b.O + b.E) / 2.0, 3.0);
    // The longer second line fills the box but for its margins.
    EXPECT_LE(extents[1].first - b.O, 8);
    EXPECT_LE(b.E - extents[1].second, 8);

    // Nothing else is drawn.
    for (int y : {0, 50, 200, 479}) EXPECT_EQ(in_row(im, y, black).size(), 640u) << y;

    p.tap("Escape");
    p.click(10, 10);
    harness::Result r = p.wait(25);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(elapsed, 15.0);
    EXPECT_LT(elapsed, 20.0);
}

}  // namespace
