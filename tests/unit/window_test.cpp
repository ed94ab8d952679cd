// Opening the window: sizes that cannot be a window end the program with a
// clear line and status 1; a fresh window is black.
#include "window_fixture.hpp"

namespace {

TEST(WindowDeathTest, ImpossibleSizesSayWhyAndEndWithStatusOne)
{
    struct Case {
        int width, height;
        const char* message;
    } cases[] = {
        {0, 480, "cannot open a window of 0 x 480 pixels"},
        {640, -1, "cannot open a window of 640 x -1 pixels"},
        {20000, 10, "cannot open a window of 20000 x 10 pixels"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(PIQ_create_window("t", "t", c.width, c.height), ::testing::ExitedWithCode(1), c.message);
}

using Window = WindowTest;

TEST_F(Window, StartsBlackAtItsSize)
{
    EXPECT_EQ(PIQ_get_window_width(), width);
    EXPECT_EQ(PIQ_get_window_height(), height);
    EXPECT_EQ(inked(), 0);
    PIQ_draw_filled_rectangle(0, 0, 5, 5, PIQ_COLOR_WHITE);
    // A new window replaces the old one, cleared.
    PIQ_create_window("again", "again", 32, 16);
    EXPECT_EQ(PIQ_get_window_width(), 32);
    EXPECT_EQ(rgb(0, 0), 0u);
}

}  // namespace
