// hue_picker: the colour triangle, the bar, the two boxes, the picks printed
// on standard output, and Escape.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness.hpp"

namespace {

constexpr const char* title = "medium - 6 - colors";
constexpr uint32_t black = 0x000000, grey85 = 0x555555;

// The pixels of the triangle with corners (50, 359), (350, 359) and
// (200, 100), edges included, by Pick's theorem: its area is 300 * 259 / 2 =
// 38,850; its edges hold 302 pixels (the 301 of the base, and the apex: 150
// and 259 have no common divisor, so no other pixel of a slanted side lies
// on the grid); inside lie 38,850 - 302 / 2 + 1 = 38,700. In all, 39,002.
constexpr int triangle_points = 38700 + 302;

uint32_t rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

std::string pick_line(int r, int g, int b)
{
    return "PIQ_rgba( " + std::to_string(r) + " , " + std::to_string(g) + " , " + std::to_string(b) +
           ", PIQ_ALPHA_OPAQUE )\n";
}

// Waits until standard output holds at least that many lines.
std::string wait_lines(harness::Program& p, std::size_t lines, double timeout_seconds = 5)
{
    auto start = std::chrono::steady_clock::now();
    std::string out;
    for (;;) {
        out = p.out_so_far();
        std::size_t n = 0;
        for (char c : out) n += c == '\n';
        if (n >= lines) return out;
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(timeout_seconds))
            return out;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Both boxes are uniform: every pixel of the box has that colour.
int box_mismatches(const harness::Image& image, int top, uint32_t color)
{
    int n = 0;
    for (int y = top; y < top + 80; ++y)
        for (int x = 520; x < 640; ++x) n += image.at(x, y) != color;
    return n;
}

// Columns of the bar with the value, worked out by hand, that a component of
// 255 in the bar's colour takes there (255 * i / 640, truncated): 0 at the
// left edge, 127 at the middle (127.5), 254 at the right edge (254.6).
struct Column {
    int x, value;
};
constexpr Column bar_columns[] = {{0, 0},     {2, 0},     {3, 1},     {128, 51},  {320, 127},
                                  {400, 159}, {512, 204}, {638, 254}, {639, 254}};

// How far the drawn bar is from the one of a saturated colour whose
// components are 0 or 255: wrong values at the reference columns, columns
// whose rows (y 440 to the last) differ, and steps from one column to the
// next other than 0 or 1 (255 / 640 is less than one) for a component of
// 255, or other than 0 for a component of 0.
int bar_mismatches(const harness::Image& image, int r, int g, int b)
{
    const int components[3] = {r, g, b};
    for (int c : components) EXPECT_TRUE(c == 0 || c == 255) << c;
    auto component = [&](int x, int k) { return static_cast<int>(image.at(x, 440) >> (16 - 8 * k) & 0xFF); };
    int n = 0;
    for (const Column& col : bar_columns)
        for (int k = 0; k < 3; ++k) n += component(col.x, k) != (components[k] ? col.value : 0);
    for (int x = 0; x < 640; ++x) {
        for (int y = 441; y < 480; ++y) n += image.at(x, y) != image.at(x, 440);
        if (x == 0) continue;
        for (int k = 0; k < 3; ++k) {
            const int step = component(x, k) - component(x - 1, k);
            n += components[k] ? (step != 0 && step != 1) : step != 0;
        }
    }
    return n;
}

// Antialiased red text on black: red only, some of it.
bool is_text(uint32_t c) { return c != black && (c & 0xFFFF) == 0; }

class HuePicker : public ::testing::Test {
protected:
    harness::Started started{"hue_picker", {title, "colors"}};
    harness::Program& p = started.p;
    void SetUp() override { ASSERT_NE(started.window, 0u); }

    // Presses (and releases) a button at (px, py), waits for the pick line
    // and for the picture to show the new selection.
    void pick(int px, int py, uint32_t selection, std::size_t line_number, int button = 1)
    {
        p.click(px, py, button);
        wait_lines(p, line_number);
        EXPECT_TRUE(p.wait_pixel(580, 120, selection)) << "selection box after a press at " << px
                                                       << ", " << py;
    }
};

TEST_F(HuePicker, StartsWithGreyBoxesTheTriangleAndABarFromBlackToWhite)
{
    harness::Image image = p.grab();
    EXPECT_EQ(box_mismatches(image, 0, grey85), 0);
    EXPECT_EQ(box_mismatches(image, 80, grey85), 0);
    EXPECT_EQ(bar_mismatches(image, 255, 255, 255), 0);

    // The triangle holds exactly its points, edges included; everything
    // else left of the texts and above the bar is black.
    int coloured = 0;
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 355; ++x) coloured += image.at(x, y) != black;
    EXPECT_EQ(coloured, triangle_points);

    struct Point {
        int x, y;
        uint32_t color;
    } points[] = {
        {50, 359, rgb(255, 0, 0)},    {350, 359, rgb(0, 255, 0)}, {200, 100, rgb(0, 0, 255)},
        {200, 359, rgb(128, 128, 0)},  // 127.5 rounds to the even 128
        {200, 360, black},             {199, 100, black},          {201, 100, black},
        {49, 359, black},              {351, 359, black},
    };
    for (const Point& pt : points)
        EXPECT_EQ(image.at(pt.x, pt.y), pt.color) << "at " << pt.x << ", " << pt.y;

    // The two texts are red, end just before x 520 (a trailing blank), are
    // centred on their boxes and, for the same colour, are the same.
    int rightmost = 0, outside_bands = 0, differences = 0, inked = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 355; x < 520; ++x) {
            uint32_t c = image.at(x, y);
            if (c == black) continue;
            EXPECT_TRUE(is_text(c)) << "at " << x << ", " << y;
            ++inked;
            rightmost = std::max(rightmost, x);
            int in_box = y % 80;
            outside_bands += in_box < 30 || in_box >= 52;
        }
    for (int y = 0; y < 80; ++y)
        for (int x = 355; x < 520; ++x) differences += image.at(x, y) != image.at(x, y + 80);
    EXPECT_GT(inked, 300);
    EXPECT_GE(rightmost, 505);
    EXPECT_EQ(outside_bands, 0);
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(p.out_so_far(), "");
}

TEST_F(HuePicker, TheUpperBoxFollowsThePointerAndTheLowerOneStays)
{
    struct Hover {
        int x, y;
        uint32_t color;
    } hovers[] = {
        {50, 359, rgb(255, 0, 0)},     {350, 359, rgb(0, 255, 0)},  {200, 100, rgb(0, 0, 255)},
        {200, 359, rgb(128, 128, 0)},  {200, 360, grey85},          {199, 100, grey85},
        {201, 100, grey85},            {200, 439, grey85},
        // In the bar the colour is rounded where the drawing truncates.
        {320, 440, rgb(128, 128, 128)}, {0, 479, black},            {639, 460, rgb(255, 255, 255)},
    };
    for (const Hover& h : hovers) {
        p.move(h.x, h.y);
        EXPECT_TRUE(p.wait_pixel(580, 40, h.color)) << "cursor box over " << h.x << ", " << h.y;
        harness::Image image = p.grab();
        EXPECT_EQ(box_mismatches(image, 0, h.color), 0) << "over " << h.x << ", " << h.y;
        EXPECT_EQ(box_mismatches(image, 80, grey85), 0) << "over " << h.x << ", " << h.y;
        // The rest is the saved picture: the triangle and the bar untouched.
        EXPECT_EQ(image.at(200, 100), rgb(0, 0, 255));
        EXPECT_EQ(image.at(320, 460), rgb(127, 127, 127));
    }
    EXPECT_EQ(p.out_so_far(), "");
}

TEST_F(HuePicker, PicksPrintTheColourAndRecolourTheBarOnlyAboveIt)
{
    struct Pick {
        int x, y, button;
        int r, g, b;          // the pick
        int bar_r, bar_g, bar_b;  // the saturated bar colour afterwards
    } picks[] = {
        {50, 359, 1, 255, 0, 0, 255, 0, 0},
        {350, 359, 3, 0, 255, 0, 0, 255, 0},  // any button picks
        {200, 100, 2, 0, 0, 255, 0, 0, 255},
        {200, 359, 1, 128, 128, 0, 255, 255, 0},
        // In the bar: the selection changes, the bar does not.
        {320, 440, 1, 128, 128, 0, 255, 255, 0},
        {0, 470, 1, 0, 0, 0, 255, 255, 0},
        {639, 479, 1, 255, 255, 0, 255, 255, 0},  // 254.6 rounds up
        // Just above the bar, outside the triangle: grey, and a grey bar.
        {320, 439, 1, 85, 85, 85, 255, 255, 255},
        {200, 360, 1, 85, 85, 85, 255, 255, 255},
        // In the bar at x 0 after a grey bar: black, bar unchanged.
        {0, 440, 1, 0, 0, 0, 255, 255, 255},
    };
    std::string expected_out;
    std::size_t lines = 0;
    for (const Pick& k : picks) {
        SCOPED_TRACE("press at " + std::to_string(k.x) + ", " + std::to_string(k.y));
        expected_out += pick_line(k.r, k.g, k.b);
        pick(k.x, k.y, rgb(k.r, k.g, k.b), ++lines, k.button);
        EXPECT_EQ(p.out_so_far(), expected_out);
        harness::Image image = p.grab();
        EXPECT_EQ(box_mismatches(image, 80, rgb(k.r, k.g, k.b)), 0);
        // The pointer has not moved since the press: the upper box shows
        // the same colour.
        EXPECT_EQ(box_mismatches(image, 0, rgb(k.r, k.g, k.b)), 0);
        EXPECT_EQ(bar_mismatches(image, k.bar_r, k.bar_g, k.bar_b), 0);
        EXPECT_EQ(image.at(200, 359), rgb(128, 128, 0));  // the triangle stays
    }
}

TEST_F(HuePicker, ReleasingAButtonChangesNothing)
{
    // Pressed over red, released over green: one pick, red.
    p.move(50, 359);
    p.button_down(1);
    wait_lines(p, 1);
    EXPECT_TRUE(p.wait_pixel(580, 120, rgb(255, 0, 0)));
    p.move(350, 359);
    EXPECT_TRUE(p.wait_pixel(580, 40, rgb(0, 255, 0)));
    p.button_up(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(p.out_so_far(), pick_line(255, 0, 0));
    harness::Image image = p.grab();
    EXPECT_EQ(box_mismatches(image, 80, rgb(255, 0, 0)), 0);
    EXPECT_EQ(bar_mismatches(image, 255, 0, 0), 0);
}

TEST_F(HuePicker, OtherKeysDoNothingAndEscapeEndsOnItsPress)
{
    p.tap("a");
    p.tap("Return");
    p.tap("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(p.running());

    p.click(200, 100);
    wait_lines(p, 1);
    auto pressed = std::chrono::steady_clock::now();
    p.key_down("Escape");  // never released
    harness::Result r = p.wait(5);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    EXPECT_CLEAN_EXIT(r, pick_line(0, 0, 255));
    EXPECT_LT(elapsed, 1.0);
    p.key_up("Escape");
}

}  // namespace
