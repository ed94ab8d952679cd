// figure_gallery, chance_draws and caption_layout, run as a user runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// Measured on the steady clock, so a change of the system time cannot distort the minimum
// durations checked below.
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(FigureGallery, DrawsEveryFigureAtItsPlaceAndEndsAfterTenSeconds)
{
    harness::Started started("figure_gallery", {"beginner - 2 - shapes", "shapes"});
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image im = p.grab_shown();
    struct Spot {
        int x, y;
        uint32_t rgb;
        const char* what;
    } spots[] = {
        {30, 20, 0xA020F0, "purple circle, right end"},  {20, 20, 0x000000, "purple circle, hollow"},
        {50, 20, 0xA52A2A, "brown disc, centre"},        {130, 20, 0x00FFFF, "cyan ellipse, right end"},
        {100, 20, 0x000000, "cyan ellipse, hollow"},     {170, 20, 0xFFC0CB, "pink ellipse, centre"},
        {10, 50, 0x0000FF, "blue rectangle, corner"},    {30, 60, 0x000000, "blue rectangle, hollow"},
        {90, 60, 0x00FF00, "green rectangle, inside"},   {120, 50, 0xFFFFFF, "white line, start"},
        {160, 90, 0xFFFFFF, "white line, end"},          {10, 110, 0xFF0000, "the red pixel"},
        {11, 110, 0x000000, "beside the red pixel"},     {260, 170, 0x0000FF, "blue polygon, inside"},
        {13, 150, 0x00FF00, "green mark on control point 0"}, {323, 190, 0x00FF00, "green mark on vertex 2"},
    };
    for (const Spot& s : spots) EXPECT_EQ(im.at(s.x, s.y), s.rgb) << s.what;
    // The text line starts at (10, 120) in magenta, ten pixels under the red pixel.
    int magenta = 0;
    // Only exact magenta counts, so blended edge pixels of the letters are left out; the 16 rows
    // from 120 stop before the centre row of the polygon marks.
    for (int y = 120; y < 136; ++y)
        for (int xx = 10; xx < 400; ++xx) magenta += im.at(xx, y) == 0xFF00FF;
    EXPECT_GT(magenta, 20);
    // A key and a click come before the wait, so the ten-second minimum below also shows that
    // neither ends the program early.
    p.tap("Escape");
    p.click(300, 300);
    harness::Result r = p.wait(15);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(since(start), 10.0);
}

TEST(ChanceDraws, PrintsThreeLabelledValuesInRange)
{
    // regex_match must consume the whole output, so an extra line or a missing final newline fails
    // too. The real number needs exactly six decimals.
    const std::regex lines(
        "Entier aléatoire entre 3 et 100 : ([0-9]+)\n"
        "Réel aléatoire entre 3\\.0 et 100\\.0 : ([0-9]+\\.[0-9]{6})\n"
        "Boolean aléatoire : ([01])\n");
    // The values are random, so several runs give an out-of-range one more chances to appear.
    for (int run = 0; run < 5; ++run) {
        harness::Result r = harness::run_console("chance_draws", {}, 10);
        EXPECT_CLEAN_EXIT(r, harness::any_output);
        std::smatch m;
        // Fatal on a mismatch, because the conversions below read the captured groups and stoi
        // throws on an empty one.
        ASSERT_TRUE(std::regex_match(r.out, m, lines)) << r.out;
        int i = std::stoi(m[1]);
        double d = std::stod(m[2]);
        EXPECT_GE(i, 3);
        EXPECT_LE(i, 100);
        EXPECT_GE(d, 3.0);
        // The bound is inclusive because the value is read back from six decimals: 99.9999999
        // would print as 100.000000.
        EXPECT_LE(d, 100.0);
    }
}

TEST(CaptionLayout, ShowsTheLineTheTwoAdaptedBoxesAndTheFixedBox)
{
    harness::Started started("caption_layout", {"beginner - 4 - texts and boxes", "texts and boxes"});
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image im = p.grab_shown();
    // The fixed box: red border exactly 600 x 150 at (10, 280).
    for (int xx = 10; xx < 610; ++xx) {
        // The last row is 280 + 150 - 1 = 429 and the last column 10 + 600 - 1 = 609. ASSERT stops
        // at the first wrong pixel instead of reporting hundreds.
        ASSERT_EQ(im.at(xx, 280), 0xFF0000u) << xx;
        ASSERT_EQ(im.at(xx, 429), 0xFF0000u) << xx;
    }
    for (int y = 280; y < 430; ++y) {
        ASSERT_EQ(im.at(10, y), 0xFF0000u) << y;
        ASSERT_EQ(im.at(609, y), 0xFF0000u) << y;
    }
    EXPECT_EQ(im.at(610, 300), 0u);
    // Its lines are centred as a block: as much room left of the block as right of it.
    int left = 609, right = 10;
    // The scan stays inside the border, whose red would otherwise count as text. Both extremes
    // start at the opposite side, so the first lit pixel replaces them both.
    for (int y = 281; y < 429; ++y)
        for (int xx = 11; xx < 609; ++xx)
            if (im.at(xx, y) != 0) {
                left = std::min(left, xx);
                right = std::max(right, xx);
            }
    // For example, a block from column 110 to 511 leaves 100 on the left and 98 on the right,
    // within the tolerance of 4.
    EXPECT_NEAR(left - 10, 609 - right, 4);
    // The two adapted boxes have their red corners at (10, 50) and (10, 150).
    EXPECT_EQ(im.at(10, 50), 0xFF0000u);
    EXPECT_EQ(im.at(10, 150), 0xFF0000u);
    // The plain line is magenta and fits in the window.
    int magenta_right = 0;
    for (int y = 10; y < 26; ++y)
        for (int xx = 0; xx < 640; ++xx)
            if (im.at(xx, y) == 0xFF00FF) magenta_right = std::max(magenta_right, xx);
    EXPECT_GT(magenta_right, 300);
    // Column 639 is the last of the window; magenta there would mean that the line reaches the
    // edge and may be cut.
    EXPECT_LT(magenta_right, 639);
    p.tap("a");
    harness::Result r = p.wait(20);
    EXPECT_EQ(r.status, 0);
    // The key tapped above must not shorten the display, hence a minimum and not just a clean end.
    EXPECT_GE(since(start), 15.0);
}

}  // namespace
