// The record of what changed in the back buffer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pure/damage.hpp"

namespace {

using piq::Damage;
using piq::Rect;

bool covered(const Damage& d, int x, int y)
{
    if (d.all()) return true;
    for (const Rect& r : d.rects())
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// Whatever is added stays covered: random rectangles, points in runs, and
// rectangles reaching past the buffer.
TEST(Damage, EveryChangedPixelStaysCovered)
{
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Damage d;
        d.reset(160, 120);
        std::vector<Rect> added;
        const int n = 1 + static_cast<int>(random() % 80);
        for (int i = 0; i < n; ++i) {
            const int x = static_cast<int>(random() % 200) - 20, y = static_cast<int>(random() % 160) - 20;
            const int w = random() % 3 ? 1 + static_cast<int>(random() % 6) : static_cast<int>(random() % 60);
            const int h = random() % 3 ? 1 + static_cast<int>(random() % 6) : static_cast<int>(random() % 60);
            const Rect r{x, y, x + w, y + h};
            d.add(r);
            added.push_back(r);
        }
        for (const Rect& r : added)
            for (int y = std::max(0, r.y0); y < std::min(120, r.y1); ++y)
                for (int x = std::max(0, r.x0); x < std::min(160, r.x1); ++x)
                    ASSERT_TRUE(covered(d, x, y)) << "round " << round << ": " << x << ", " << y;
        // Nothing outside the buffer, and no empty rectangle.
        if (!d.all())
            for (const Rect& r : d.rects()) {
                EXPECT_FALSE(r.empty());
                EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= 160 && r.y1 <= 120);
            }
    }
}

TEST(Damage, SmallChangesStaySmallAndLargeOnesBecomeEverything)
{
    Damage d;
    d.reset(640, 480);
    EXPECT_TRUE(d.none());
    d.add({-5, -5, 0, 100});  // outside
    d.add({10, 10, 10, 50});  // empty
    EXPECT_TRUE(d.none());
    // A box and a text beside it, redrawn: two rectangles, far from all.
    for (int i = 0; i < 3; ++i) {
        d.add({520, 0, 640, 80});
        d.add({400, 30, 510, 46});
    }
    ASSERT_FALSE(d.all());
    long long area = 0;
    for (const Rect& r : d.rects()) area += r.area();
    EXPECT_LE(area, 120 * 80 + 110 * 16);
    // A column of points merges into one rectangle.
    Damage column;
    column.reset(640, 480);
    for (int y = 100; y < 300; ++y) column.add({7, y, 8, y + 1});
    ASSERT_EQ(column.rects().size(), 1u);
    EXPECT_EQ(column.rects()[0].area(), 200);
    // Most of the window: everything.
    d.add({0, 100, 640, 480});
    EXPECT_TRUE(d.all());
    d.clear();
    EXPECT_TRUE(d.none());
    // Points all over (a picture plotted point by point) end as everything.
    for (int x = 0; x < 640; x += 3)
        for (int y = 0; y < 480; y += 5) d.add({x, y, x + 1, y + 1});
    EXPECT_TRUE(d.all());
}

}  // namespace
