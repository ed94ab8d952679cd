// first_window: the greeting and its ten seconds (a close during the wait:
// close_during_wait_test.cpp).
#include <gtest/gtest.h>

#include <chrono>

#include "harness.hpp"

namespace {

constexpr uint32_t magenta = 0xFF00FF, black = 0x000000;

// Counts the pixels of a colour inside a rectangle.
int count(const harness::Image& image, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += image.at(x, y) == rgb;
    return n;
}

TEST(FirstWindow, ShowsTheGreetingForTenSecondsWhateverTheUserDoes)
{
    harness::Started started("first_window", {"beginner - 1 - hello world", "hello world"});
    const auto start = started.start;
    harness::Program& p = started.p;

    harness::Image image = p.grab_shown();
    // The text's box starts at (10, 120): magenta there, nothing above or left of it.
    int inked = 0, off_hue = 0;
    for (int y = 120; y < 136; ++y)
        for (int x = 10; x < 80; ++x) {
            uint32_t c = image.at(x, y);
            if (c == black) continue;
            ++inked;
            // Antialiased edges are darker magenta: red = blue, no green.
            off_hue += (c >> 16) != (c & 0xFF) || ((c >> 8) & 0xFF) != 0;
        }
    EXPECT_GT(inked, 60);
    EXPECT_EQ(off_hue, 0);
    EXPECT_GT(count(image, 10, 120, 80, 136, magenta), 5);
    EXPECT_EQ(count(image, 0, 0, 640, 119, black), 640 * 119);
    EXPECT_EQ(count(image, 0, 119, 10, 480, black), 10 * 361);
    EXPECT_EQ(count(image, 0, 140, 640, 480, black), 640 * 340);

    // Input is not read: keys and clicks change nothing.
    p.tap("space");
    p.tap("Escape");
    p.click(300, 200);
    EXPECT_TRUE(p.running());

    harness::Result r = p.wait(15);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(elapsed, 10.0);
    EXPECT_LT(elapsed, 12.5);
}

TEST(FirstWindow, WithoutADisplayItSaysWhyAndEndsWithStatusOne)
{
    harness::Result r = harness::run_console("first_window", {}, 10);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "PIQ: cannot open a window: no display (DISPLAY is not set)\n");
}

}  // namespace
