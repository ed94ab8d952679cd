// farewell_hook: the waiting time that grows each second, and the close
// that the program survives to say goodbye for two seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "medium - 5 - exit";

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

harness::Image waiting(int seconds, bool farewell = false)
{
    std::string line = "Ca fait " + std::to_string(seconds) +
                       " secondes que j'attends que vous quittiez ce programme.";
    return reference::draw(640, 480, [&] {
        PIQ_draw_adapted_text_box(10, 100,
                                  "Ce programme ne s'arête pas.\n"
                                  "Toutefois, vous pouvez fermer le programme en fermant simplement la fenêtre.\n"
                                  " A ce moment là il est possible,\n"
                                  " à l'aide d'une fonction de rappel,\n"
                                  " d'exécuter un dernier code.",
                                  9, reference::red(), reference::green(), reference::black(),
                                  PIQ_TEXT_CENTER);
        PIQ_draw_text(10, 400, line.c_str(), reference::green());
        if (farewell)
            PIQ_draw_adapted_text_box(200, 300, "Au revoir et à bientôt!", 9, reference::red(),
                                      reference::green(), reference::black(), PIQ_TEXT_CENTER);
    });
}

TEST(FarewellHook, CountsTheSecondsWaitedAndNeverEndsByItself)
{
    harness::Started started("farewell_hook", {title, "exit"});
    const auto start = started.start;
    harness::Program& p = started.p;
    // 0 during the first second (when the window came soon enough to see
    // it), then one more each second.
    if (since(start) < 0.8) {
        EXPECT_TRUE(reference::wait_picture(p, waiting(0), 0.1));
    }
    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(testing::Message() << second << " s");
        ASSERT_TRUE(reference::wait_picture(p, waiting(second), 2));
        double t = since(start);
        EXPECT_GE(t, second);
        EXPECT_LT(t, second + 1.5);  // its clock starts with the program, up to a second late on a loaded machine
    }
    // Keys and clicks do not end it.
    p.tap("Escape");
    p.tap("q");
    p.click(300, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(p.running());
}

TEST(FarewellHook, AfterTheCloseSaysGoodbyeForTwoSecondsThenEndsWithStatusZero)
{
    harness::Started started("farewell_hook", {title, "exit"});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, waiting(1), 2));

    auto closed = Clock::now();
    p.close();
    // At once, over the last waiting picture, in the same window.
    ASSERT_TRUE(reference::wait_picture(p, waiting(1, true), 1));
    EXPECT_LT(since(closed), 1.0);
    // A second close during the farewell changes nothing.
    while (since(closed) < 0.6) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    p.close();
    while (since(closed) < 1.6) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(p.running());
    EXPECT_TRUE(reference::still_picture(p, waiting(1, true), 0));

    // The window goes away two seconds after the farewell, then the program
    // ends normally.
    double gone = window::gone_after(p, closed);
    EXPECT_GE(gone, 2.0);
    EXPECT_LT(gone, 3.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r);
}

}  // namespace
