// pointer_tracker: the count of mouse motions, the coordinates written at
// the pointer, keys that change nothing, and the button event that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "harness.hpp"
#include "pointer_moves.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "medium - 2 - mouse events";

harness::Image screen(int count, int x, int y)
{
    std::string line = "Nombre de fois que la souris a bougé : " + std::to_string(count);
    std::string where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return reference::draw(640, 460, [&] {
        PIQ_draw_text(10, 10, "Cliquez pour quitter !", reference::green());
        PIQ_draw_text(10, 40, line.c_str(), reference::green());
        PIQ_draw_text(x, y, where.c_str(), reference::green());
    });
}

// The program started with the pointer off its window.
struct Started : pointer::StartedAway {
    Started() : StartedAway("pointer_tracker", {title, "mouse events", 640, 460}) {}
};

TEST(PointerTracker, CountsMotionsAndWritesTheCoordinatesAtThePointer)
{
    Started s;
    harness::Program& p = *s.program;
    ASSERT_TRUE(reference::wait_picture(p, screen(0, 0, 0)));

    // One motion each, whatever the distance; the last one into the
    // bottom-right corner puts the text partly outside the window.
    const int moves[][2] = {{300, 200}, {301, 200}, {5, 5}, {600, 40}, {10, 41}, {639, 459}, {320, 230}};
    int count = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "move to (" << m[0] << ", " << m[1] << ")");
        p.move(m[0], m[1]);
        ++count;
        ASSERT_TRUE(reference::wait_picture(p, screen(count, m[0], m[1])));
    }

    // Keys change nothing.
    for (const char* key : {"a", "Escape", "Return", "space"}) p.tap(key);
    EXPECT_TRUE(reference::still_picture(p, screen(count, 320, 230)));
    EXPECT_TRUE(p.running());

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(PointerTracker, AFloodOfMotionsIsCountedInFull)
{
    Started s;
    harness::Program& p = *s.program;
    ASSERT_TRUE(reference::wait_picture(p, screen(0, 0, 0)));
    // 300 motions, each to a new pixel; the last at (119, 21).
    p.flood_motions(300);
    ASSERT_TRUE(reference::wait_picture(p, screen(300, 119, 21)));
    p.close();
    EXPECT_EQ(p.wait(5).status, 0);
}

// The first button event ends the program at once, whichever the button.
class PointerTrackerButton : public testing::TestWithParam<int> {};

TEST_P(PointerTrackerButton, EndsTheProgram)
{
    Started s;
    harness::Program& p = *s.program;
    p.move(200, 200);
    ASSERT_TRUE(reference::wait_picture(p, screen(1, 200, 200)));
    auto pressed = std::chrono::steady_clock::now();
    p.button_down(GetParam());
    double gone = window::gone_after(p, pressed);
    p.button_up(GetParam());
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r);
}

std::string button_name(const testing::TestParamInfo<int>& info)
{
    return info.param == 1 ? "Left" : info.param == 2 ? "Middle" : "Right";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PointerTrackerButton, testing::Values(1, 2, 3), button_name);

}  // namespace
