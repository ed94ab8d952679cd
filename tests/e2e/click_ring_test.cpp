// click_ring: a circle where the user clicks, for one second.
#include <gtest/gtest.h>

#include "harness.hpp"
#include "ink.hpp"

namespace {

constexpr uint32_t green = 0x00FF00, red = 0xFF0000;
using Clock = std::chrono::steady_clock;

TEST(ClickRing, KeysDoNotEndTheWaitAndAClickDrawsTheCircleForOneSecond)
{
    harness::Started started("click_ring", {"beginner - 5 - mouse", "mouse"});
    harness::Program& p = started.p;
    harness::Image before = p.grab_shown();
    ink::Box prompt = ink::box(before, 0, 0, 640, 480);
    EXPECT_EQ(prompt.x0, 10);
    EXPECT_GE(prompt.y0, 10);
    EXPECT_LT(prompt.y1, 30);
    EXPECT_GT(prompt.x1, 400);  // one long line
    EXPECT_GT(ink::count(before, 0, 0, 640, 30, green), 50);

    p.tap("a");
    p.tap("Return");
    p.tap("Escape");
    p.move(100, 100);
    p.button_up();  // a release is no click
    usleep(300000);
    EXPECT_TRUE(p.running());
    EXPECT_TRUE(ink::same(p.grab(), before, 0, 0, 640, 480));

    auto clicked = Clock::now();
    p.click(320, 240);
    ASSERT_TRUE(p.wait_pixel(350, 240, red, 2));
    harness::Image im = p.grab();
    // The outline passes 30 pixels from the centre; the inside stays black.
    EXPECT_EQ(im.at(290, 240), red);
    EXPECT_EQ(im.at(320, 210), red);
    EXPECT_EQ(im.at(320, 270), red);
    EXPECT_EQ(im.at(320, 240), 0u);
    EXPECT_EQ(im.at(340, 240), 0u);
    ink::Box circle = ink::box(im, 0, 100, 640, 480);
    EXPECT_EQ(circle.x0, 290);
    EXPECT_EQ(circle.x1, 350);
    EXPECT_EQ(circle.y0, 210);
    EXPECT_EQ(circle.y1, 270);
    // The prompt stays.
    EXPECT_TRUE(ink::same(im, before, 0, 0, 640, 30));

    // A second click changes nothing: one click is taken.
    p.click(100, 300);
    harness::Result r = p.wait(5);
    double shown = ink::since(clicked);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(shown, 1.0);
    EXPECT_LT(shown, 2.0);
}

TEST(ClickRing, AClickOnThePromptDrawsTheCircleOverTheText)
{
    harness::Started started("click_ring", {"beginner - 5 - mouse", "mouse"});
    harness::Program& p = started.p;
    p.click(60, 15, 3);  // any button
    ASSERT_TRUE(p.wait_pixel(90, 15, red, 2));
    harness::Image im = p.grab();
    EXPECT_EQ(im.at(30, 15), red);
    EXPECT_EQ(im.at(60, 45), red);
    // The text is still there beside the circle.
    EXPECT_GT(ink::count(im, 100, 0, 640, 30, green), 50);
    EXPECT_EQ(p.wait(5).status, 0);
}

}  // namespace
