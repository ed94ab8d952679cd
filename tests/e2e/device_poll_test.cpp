// device_poll: the three lines that follow the key a, the pointer and the
// left button as they are, and the close that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "medium - 4 events";

harness::Image screen(bool a_held, int x, int y, bool left_held = false)
{
    std::string where = "Position de la souris : (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return reference::draw(640, 480, [&] {
        PIQ_draw_text(0, 20,
                      a_held ? "L'utilisateur est en train d'appuyer sur la touche a"
                             : "L'utilisateur n'est pas en train d'appuyer sur la touche a",
                      reference::green());
        PIQ_draw_text(0, 40, where.c_str(), reference::green());
        PIQ_draw_text(0, 60,
                      left_held ? "L'utilisateur est en train de cliquer sur le bouton gauche de la souris."
                                : "L'utilisateur n'est pas en train de cliquer sur le bouton gauche de la souris.",
                      reference::green());
    });
}

TEST(DevicePoll, TheLinesFollowTheKeyThePointerAndTheLeftButton)
{
    harness::Started started("device_poll", {title, "4 events"});
    harness::Program& p = started.p;

    p.move(200, 150);
    ASSERT_TRUE(reference::wait_picture(p, screen(false, 200, 150)));

    // Holding a, then letting it go; other keys change nothing.
    p.key_down("a");
    ASSERT_TRUE(reference::wait_picture(p, screen(true, 200, 150)));
    p.key_down("b");
    p.key_up("b");
    EXPECT_TRUE(reference::still_picture(p, screen(true, 200, 150)));
    p.key_up("a");
    ASSERT_TRUE(reference::wait_picture(p, screen(false, 200, 150)));
    for (const char* key : {"b", "q", "Shift_L", "Escape"}) {
        SCOPED_TRACE(key);
        p.key_down(key);
        EXPECT_TRUE(reference::still_picture(p, screen(false, 200, 150), 0.1));
        p.key_up(key);
    }

    // The position follows the pointer, to the window's edges.
    const int moves[][2] = {{0, 0}, {639, 479}, {1, 478}, {321, 17}};
    for (const auto& m : moves) {
        SCOPED_TRACE(testing::Message() << "(" << m[0] << ", " << m[1] << ")");
        p.move(m[0], m[1]);
        ASSERT_TRUE(reference::wait_picture(p, screen(false, m[0], m[1])));
    }

    // Only the left button counts.
    p.button_down(1);
    ASSERT_TRUE(reference::wait_picture(p, screen(false, 321, 17, true)));
    p.button_up(1);
    ASSERT_TRUE(reference::wait_picture(p, screen(false, 321, 17, false)));
    for (int button : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        p.button_down(button);
        EXPECT_TRUE(reference::still_picture(p, screen(false, 321, 17, false)));
        p.button_up(button);
    }

    // The key and the button held together, the pointer moving meanwhile.
    p.key_down("a");
    p.button_down(1);
    p.move(400, 300);
    ASSERT_TRUE(reference::wait_picture(p, screen(true, 400, 300, true)));
    p.button_up(1);
    p.key_up("a");
    ASSERT_TRUE(reference::wait_picture(p, screen(false, 400, 300, false)));
    EXPECT_TRUE(p.running());

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

// The program reads no events: the close must still reach it promptly,
// also after far more input than an event queue holds.
class DevicePollClose : public testing::TestWithParam<int> {};

TEST_P(DevicePollClose, EndsPromptlyWithStatusZero)
{
    harness::Started started("device_poll", {title, "4 events"});
    harness::Program& p = started.p;
    p.flood_motions(GetParam());
    for (int i = 0; i < GetParam() / 100; ++i) p.tap("a");
    auto closed = std::chrono::steady_clock::now();
    p.close();
    double gone = window::gone_after(p, closed);
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

INSTANTIATE_TEST_SUITE_P(Motions, DevicePollClose, testing::Values(0, 500, 5000));

}  // namespace
