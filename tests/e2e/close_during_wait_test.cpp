// Closing the window while a program waits ends it at once, whatever it
// waits for: its window goes within half a second, the program follows
// within a second and a half of the close, with status 0 and nothing written.
// One row a program and the wait it is in when the window is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "harness.hpp"
#include "ink.hpp"
#include "wait_variants_screens.hpp"
#include "window_gone.hpp"

namespace {

struct Row {
    const char* program;
    harness::FirstWindow window;
    const char* wait;  // what the program is waiting for when its window is closed
    // Takes the program from its first window into that wait (nothing to do
    // when it waits there from the start).
    std::function<void(harness::Program&)> reach;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.program << " (" << row.wait << ")"; }

class CloseDuringAWait : public testing::TestWithParam<Row> {};

TEST_P(CloseDuringAWait, EndsTheProgramAtOnce)
{
    const Row& row = GetParam();
    harness::Started started(row.program, row.window);
    harness::Program& p = started.p;
    ASSERT_NE(started.window, 0u);
    if (row.reach) {
        ASSERT_NO_FATAL_FAILURE(row.reach(p));
    }
    auto closed = std::chrono::steady_clock::now();
    p.close();
    double gone = window::gone_after(p, closed);
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 0.5);
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_LT(ink::since(closed), 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CloseDuringAWait,
    testing::Values(
        Row{"first_window", {"beginner - 1 - hello world", "hello world"}, "ten seconds", nullptr},
        Row{"click_ring", {"beginner - 5 - mouse", "mouse"}, "a click", nullptr},
        Row{"single_press", {"beginner - 6 - keyboard", "keyboard"}, "a key press", nullptr},
        Row{"message_prompt", {"beginner - 7 - input box", "input box"}, "the end of an input, begun",
            [](harness::Program& p) { p.type("abc"); }},
        Row{"wait_variants", {"beginner - 8 - mouse keyboard timer", "mouse keyboard timer"},
            "a key press or a click, without end",
            [](harness::Program& p) {
                // Screen one ends with a key, screen two with a click;
                // screen three waits for either, for as long as it takes.
                p.tap("a");
                p.click(10, 10);
                ASSERT_GE(wait_variants::wait_screen(p, 3, 1.5), 0);
            }}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.program); });

}  // namespace
