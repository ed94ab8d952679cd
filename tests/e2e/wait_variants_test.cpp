// wait_variants: four screens, each ended by the inputs it names (and time).
#include <gtest/gtest.h>

#include <unistd.h>

#include "harness.hpp"
#include "ink.hpp"
#include "wait_variants_screens.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using wait_variants::screen;
using wait_variants::wait_screen;

TEST(WaitVariants, WithoutInputScreensOneAndTwoLastFiveSecondsAndThreeWaits)
{
    harness::Started started("wait_variants", {"beginner - 8 - mouse keyboard timer", "mouse keyboard timer"});
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image first = p.grab_shown();
    ASSERT_EQ(screen(first), 1);
    // The text box starts at (10, 10); its border is black on black.
    ink::Box text = ink::box(first, 0, 0, 640, 480);
    EXPECT_GE(text.x0, 10);
    EXPECT_LT(text.x0, 20);
    EXPECT_GE(text.y0, 10);
    // Green text on black, nothing else.
    int off_hue = 0;
    for (uint32_t c : first.pixels) off_hue += (c & 0xFF00FF) != 0;
    EXPECT_EQ(off_hue, 0);

    ASSERT_GE(wait_screen(p, 2, 6), 0);
    double one = ink::since(start);
    EXPECT_GE(one, 5.0);
    EXPECT_LT(one, 6.5);  // counted from before the start: start-up included
    ASSERT_GE(wait_screen(p, 3, 6), 0);
    double two = ink::since(start) - one;
    EXPECT_GE(two, 4.8);
    EXPECT_LT(two, 6.0);
    // Screen 3 has no time limit.
    usleep(6000000);
    EXPECT_EQ(screen(p.grab()), 3);
    p.tap("space");
    ASSERT_GE(wait_screen(p, 4, 1.5), 0);
    auto fourth = Clock::now();
    harness::Result r = p.wait(8);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(ink::since(fourth), 4.7);
    EXPECT_LT(ink::since(fourth), 6.0);
}

TEST(WaitVariants, EachScreenEndsOnlyOnTheInputsItNames)
{
    harness::Started started("wait_variants", {"beginner - 8 - mouse keyboard timer", "mouse keyboard timer"});
    harness::Program& p = started.p;
    ASSERT_EQ(screen(p.grab_shown()), 1);
    // Screen 1: a click does not end it, a key does.
    p.click(300, 300);
    usleep(300000);
    EXPECT_EQ(screen(p.grab()), 1);
    p.tap("a");
    EXPECT_GE(wait_screen(p, 2, 1.5), 0);
    // Screen 2: a key does not end it, a click does.
    p.tap("b");
    p.tap("Return");
    usleep(300000);
    EXPECT_EQ(screen(p.grab()), 2);
    p.click(100, 100);
    EXPECT_GE(wait_screen(p, 3, 1.5), 0);
    // Screen 3: a click ends it (a key is tried on screen 4).
    usleep(300000);
    EXPECT_EQ(screen(p.grab()), 3);
    p.click(200, 200, 3);
    EXPECT_GE(wait_screen(p, 4, 1.5), 0);
    // Screen 4: a key ends it, and the program.
    auto pressed = Clock::now();
    p.tap("Escape");
    harness::Result r = p.wait(5);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(ink::since(pressed), 2.0);  // not the five seconds
}

TEST(WaitVariants, AKeyEndsScreenThreeAndAClickScreenFour)
{
    harness::Started started("wait_variants", {"beginner - 8 - mouse keyboard timer", "mouse keyboard timer"});
    harness::Program& p = started.p;
    p.tap("a");
    ASSERT_GE(wait_screen(p, 2, 1.5), 0);
    p.click(10, 10);
    ASSERT_GE(wait_screen(p, 3, 1.5), 0);
    // Releases and motions are no input for these waits.
    p.move(400, 400);
    p.button_up(1);
    usleep(300000);
    EXPECT_EQ(screen(p.grab()), 3);
    p.tap("eacute");
    ASSERT_GE(wait_screen(p, 4, 1.5), 0);
    auto clicked = Clock::now();
    p.click(50, 50);
    harness::Result r = p.wait(5);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(ink::since(clicked), 2.0);  // not the five seconds
}

}  // namespace
