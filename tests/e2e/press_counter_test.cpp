// press_counter: the count of key presses, and the one gesture that ends it
// (q released while shift is still held) against the near misses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "medium - 1 - keyboard events";

harness::Image screen(int count)
{
    std::string line = "Nombre de fois que l'on a appuyé sur une touche : " + std::to_string(count);
    return reference::draw(640, 460, [&] {
        PIQ_draw_text(10, 10,
                      "Appuyer sur     shift+q     et     relâcher uniquement la touche q     pour quitter !",
                      reference::green());
        PIQ_draw_text(10, 40, line.c_str(), reference::green());
    });
}

TEST(PressCounter, CountsKeyPressesNotReleases)
{
    harness::Started started("press_counter", {title, "keyboard events", 640, 460});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, screen(0)));

    // Whichever the key, shift and q included; the mouse changes nothing.
    p.key_down("b");
    ASSERT_TRUE(reference::wait_picture(p, screen(1)));
    p.key_up("b");
    EXPECT_TRUE(reference::still_picture(p, screen(1)));
    p.click(300, 300);
    p.move(100, 200);
    EXPECT_TRUE(reference::still_picture(p, screen(1)));
    int count = 1;
    for (const char* key : {"Shift_L", "q", "Escape", "Return", "F5", "Control_R", "1"}) {
        SCOPED_TRACE(key);
        p.tap(key);
        ASSERT_TRUE(reference::wait_picture(p, screen(++count)));
    }
    p.type("Hello");  // five letters, one shift press for the capital
    ASSERT_TRUE(reference::wait_picture(p, screen(count + 6)));
    EXPECT_TRUE(p.running());

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

// A sequence of key moves ("+key" down, "-key" up), whether it ends the
// program, and the count shown at the end (or just before the end).
struct Gesture {
    const char* label;
    std::vector<std::string> moves;
    bool ends;
    int count;
};

// Parameters print as their label (in the names that ctest shows).
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.label; }

class PressCounterGesture : public testing::TestWithParam<Gesture> {};

TEST_P(PressCounterGesture, EndsOnlyOnQReleasedWithShiftHeld)
{
    const Gesture& g = GetParam();
    harness::Started started("press_counter", {title, "keyboard events", 640, 460});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, screen(0)));

    auto last = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < g.moves.size(); ++i) {
        const std::string& m = g.moves[i];
        if (i + 1 == g.moves.size() && g.ends) {
            // Before the last release, the presses have been counted and shown.
            ASSERT_TRUE(reference::wait_picture(p, screen(g.count)));
            last = std::chrono::steady_clock::now();
        }
        if (m[0] == '+')
            p.key_down(m.substr(1));
        else
            p.key_up(m.substr(1));
    }

    if (g.ends) {
        double gone = window::gone_after(p, last);
        EXPECT_GE(gone, 0) << "the window is still there";
        EXPECT_LT(gone, 1.0);
        harness::Result r = p.wait(10);
        EXPECT_CLEAN_EXIT(r);
    } else {
        ASSERT_TRUE(reference::wait_picture(p, screen(g.count)));
        EXPECT_TRUE(reference::still_picture(p, screen(g.count), 0.5));
        EXPECT_TRUE(p.running());
        p.close();
        EXPECT_EQ(p.wait(5).status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, PressCounterGesture,
    testing::Values(
        Gesture{"ShiftQReleasedWithShiftHeld", {"+Shift_L", "+q", "-q"}, true, 2},
        Gesture{"RightShiftWorksToo", {"+Shift_R", "+q", "-q"}, true, 2},
        Gesture{"AfterOtherKeys", {"+a", "-a", "+Shift_L", "+b", "-b", "+q", "-q"}, true, 4},
        Gesture{"ShiftReleasedBeforeQ", {"+Shift_L", "+q", "-Shift_L", "-q"}, false, 2},
        Gesture{"QWithoutShift", {"+q", "-q"}, false, 1},
        Gesture{"QPressedWithShiftButNotReleased", {"+Shift_L", "+q"}, false, 2},
        Gesture{"OtherKeyReleasedWithShiftHeld", {"+Shift_L", "+w", "-w"}, false, 2},
        Gesture{"ShiftPressedAfterQ", {"+q", "+Shift_L", "-Shift_L", "-q"}, false, 2},
        Gesture{"ControlInsteadOfShift", {"+Control_L", "+q", "-q"}, false, 2}),
    [](const testing::TestParamInfo<Gesture>& info) { return info.param.label; });

}  // namespace
