// palette_tour: the chart of the 752 named colours, the names of clicked
// cells (in the box and on standard output), the clicks that name nothing,
// and the close that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "beginner - 9 - colors";

// The library's named colours, in table order, as 0xRRGGBB.
std::vector<uint32_t> table_colours()
{
    std::vector<uint32_t> colours;
#define RGB_OF(name, red, green, blue) colours.push_back((red) << 16 | (green) << 8 | (blue));
    PIQ_COLOR_TABLE(RGB_OF)
#undef RGB_OF
    return colours;
}

// The bare chart, pixel by pixel: the cell under (x, y) is in column x / 23
// and row y / 17; columns 0 to 26 only, and only the 752 cells of the table;
// black elsewhere.
harness::Image bare_chart()
{
    std::vector<uint32_t> colours = table_colours();
    harness::Image image;
    image.width = 640;
    image.height = 480;
    image.pixels.assign(640 * 480, 0x000000);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 621; ++x) {
            std::size_t index = static_cast<std::size_t>(y / 17 * 27 + x / 23);
            if (index < colours.size()) image.pixels[static_cast<std::size_t>(y * 640 + x)] = colours[index];
        }
    return image;
}

// The chart with a name in the box of the top-left corner.
harness::Image named_chart(const std::string& name)
{
    std::vector<uint32_t> colours = table_colours();
    return reference::draw(640, 480, [&] {
        for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
            uint32_t c = colours[static_cast<std::size_t>(i)];
            PIQ_draw_filled_rectangle(i % 27 * 23, i / 27 * 17, 23, 17,
                                      PIQ_rgba(c >> 16, c >> 8 & 0xFF, c & 0xFF, 255));
        }
        PIQ_draw_adapted_text_box(0, 0, name.c_str(), 9, reference::red(), reference::green(),
                                  reference::black(), PIQ_TEXT_CENTER);
    });
}

TEST(PaletteTour, ShowsEveryNamedColourInItsCell)
{
    ASSERT_EQ(table_colours().size(), 752u);
    // A few cells of the chart by hand, against the painter above.
    harness::Image chart = bare_chart();
    EXPECT_EQ(chart.at(0, 0), 0xFFFAFAu);        // 0 SNOW
    EXPECT_EQ(chart.at(23 + 22, 16), 0xF8F8FFu);  // 1 GHOST_WHITE
    EXPECT_EQ(chart.at(23, 17), 0xF0FFF0u);       // 28 HONEYDEW
    EXPECT_EQ(chart.at(17 * 23, 17 * 17), 0xFF1493u);  // 476 DEEPPINK1
    EXPECT_EQ(chart.at(506, 459), 0x90EE90u);     // 751 LIGHTGREEN
    EXPECT_EQ(chart.at(529, 459), 0x000000u);     // after the last cell
    EXPECT_EQ(chart.at(621, 0), 0x000000u);       // the strip on the right
    EXPECT_EQ(chart.at(0, 476), 0x000000u);       // the rows below

    harness::Started started("palette_tour", {title, "colors"});
    harness::Program& p = started.p;
    EXPECT_TRUE(reference::wait_picture(p, chart));
}

// A click, and the name it gives ("" when it names nothing).
struct Pick {
    int x, y;
    const char* name;
};

TEST(PaletteTour, NamesTheClickedColourAndIgnoresClicksOutsideTheCells)
{
    const Pick picks[] = {
        {0, 0, "PIQ_COLOR_SNOW"},
        {22, 16, "PIQ_COLOR_SNOW"},          // last pixel of cell 0
        {30, 20, "PIQ_COLOR_HONEYDEW"},      // row 1, column 1: index 28
        {23, 0, "PIQ_COLOR_GHOST_WHITE"},    // one colour spelt twice: two cells,
        {46, 0, "PIQ_COLOR_GHOSTWHITE"},     // two names
        {598, 16, "PIQ_COLOR_LEMONCHIFFON"}, // last cell of row 0
        {621, 0, "PIQ_COLOR_SEASHELL"},      // right of the chart: column 27 is
        {639, 16, "PIQ_COLOR_SEASHELL"},     // the next row's first cell
        {12 * 23, 17, "PIQ_COLOR_WHITE"},    // 39
        {13 * 23, 17, "PIQ_COLOR_BLACK"},    // 40
        {16 * 23 + 5, 17 * 17 + 5, "PIQ_COLOR_RED4"},      // 475, followed at once by
        {17 * 23 + 5, 17 * 17 + 5, "PIQ_COLOR_DEEPPINK1"}, // 476
        {12 * 23, 20 * 17, "PIQ_COLOR_GRAY8"},  // 552
        {13 * 23, 20 * 17, "PIQ_COLOR_GREY8"},  // 553
        {483, 459, "PIQ_COLOR_LIGHT_GREEN"},    // 750
        {506, 459, "PIQ_COLOR_LIGHTGREEN"},     // 751, the last cell
        {528, 475, "PIQ_COLOR_LIGHTGREEN"},
        {529, 459, ""},  // index 752: past the table
        {620, 470, ""},  // the empty end of row 27
        {639, 475, ""},  // column 27 of row 27
        {0, 476, ""},    // below the chart
        {300, 479, ""},
        {639, 479, ""},
    };

    harness::Started started("palette_tour", {title, "colors"});
    harness::Program& p = started.p;
    harness::Image chart = bare_chart();
    ASSERT_TRUE(reference::wait_picture(p, chart));

    std::string printed;
    for (const Pick& pick : picks) {
        SCOPED_TRACE(testing::Message() << "click at (" << pick.x << ", " << pick.y << ")");
        p.click(pick.x, pick.y);
        if (*pick.name) {
            printed += std::string("Couleur : ") + pick.name + " \n";
            ASSERT_TRUE(reference::wait_picture(p, named_chart(pick.name)));
        } else {
            // Nothing drawn: the bare chart stays.
            ASSERT_TRUE(reference::still_picture(p, chart));
        }
        // The next click only dismisses, wherever it is (here on a cell).
        p.click(200, 200);
        ASSERT_TRUE(reference::wait_picture(p, chart));
    }
    // A pick right after a rejected click names again (the rejected click
    // did not swallow the dismissing click or the next pick).
    p.click(30, 20);
    printed += "Couleur : PIQ_COLOR_HONEYDEW \n";
    ASSERT_TRUE(reference::wait_picture(p, named_chart("PIQ_COLOR_HONEYDEW")));

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r, printed);
}

TEST(PaletteTour, KeysDoNothing)
{
    harness::Started started("palette_tour", {title, "colors"});
    harness::Program& p = started.p;
    harness::Image chart = bare_chart();
    ASSERT_TRUE(reference::wait_picture(p, chart));
    p.tap("a");
    p.tap("Escape");
    p.tap("Return");
    EXPECT_TRUE(reference::still_picture(p, chart));
    EXPECT_TRUE(p.running());
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// The loop has no exit: only the window's close ends it, promptly and with
// status 0, whichever wait it is in, also after a flood of pointer motions.
struct CloseCase {
    const char* label;
    bool with_name_shown;
    int motions;
};

// Parameters print as their label (in the names that ctest shows).
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }

class PaletteTourClose : public testing::TestWithParam<CloseCase> {};

TEST_P(PaletteTourClose, EndsPromptlyWithStatusZero)
{
    const CloseCase& c = GetParam();
    harness::Started started("palette_tour", {title, "colors"});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, bare_chart()));
    std::string printed;
    if (c.with_name_shown) {
        p.click(5, 5);
        printed = "Couleur : PIQ_COLOR_SNOW \n";
        ASSERT_TRUE(reference::wait_picture(p, named_chart("PIQ_COLOR_SNOW")));
    }
    if (c.motions) p.flood_motions(c.motions);

    auto closed = std::chrono::steady_clock::now();
    p.close();
    double gone = window::gone_after(p, closed);
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    // What was printed before the close is not lost.
    EXPECT_CLEAN_EXIT(r, printed);
}

INSTANTIATE_TEST_SUITE_P(Waits, PaletteTourClose,
                         testing::Values(CloseCase{"OnTheBareChart", false, 0},
                                         CloseCase{"WithANameShown", true, 0},
                                         CloseCase{"AfterFiveHundredMotions", false, 500},
                                         CloseCase{"WithANameShownAfterFiveHundredMotions", true, 500}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.label; });

}  // namespace
