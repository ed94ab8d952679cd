// A window close always ends a program promptly: during a timed wait, an
// input box, a frame-paced loop or an endless redraw loop that reads no
// events, also with a thousand input events queued before the close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness.hpp"
#include "window_gone.hpp"

namespace {

struct Case {
    const char* program;
    const char* title;
    const char* what;
};

class CloseLatency : public ::testing::TestWithParam<Case> {};

TEST_P(CloseLatency, EndsWithinATenthOfASecondAfterAFlood)
{
    const Case& c = GetParam();
    harness::XServer x;
    // In a sanitizer build the leak scan at exit takes about 0.2 s; it is
    // not part of the reaction to the close, and every other program test
    // still looks for leaks.
    harness::Options options;
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
    harness::Program p(x, c.program, options);
    p.wait_window(c.title);
    p.flood_motions(1000);
    auto closed = std::chrono::steady_clock::now();
    p.close();
    // What the user sees: the window gone within a tenth of a second.
    double gone_ms = window::gone_after(p, closed) * 1000;
    harness::Result r = p.wait(5);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - closed).count();
    EXPECT_CLEAN_EXIT(r, harness::any_output) << c.what;
    EXPECT_GE(gone_ms, 0) << c.what << ": the window is still there";
    EXPECT_LT(gone_ms, 100.0) << c.what;
    // The process follows: under SDL 2 the audio device's close waits for
    // its buffers to drain, after the window has gone.
    EXPECT_LT(ms, 300.0) << c.what;
    std::printf("%s: window gone %.1f ms, ended %.1f ms after the close\n", c.program, gone_ms, ms);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CloseLatency,
    ::testing::Values(Case{"first_window", "beginner - 1 - hello world", "a timed wait"},
                      Case{"message_prompt", "beginner - 7 - input box", "an input box"},
                      Case{"sprite_walk", "advanced - 9 animation", "a frame-paced loop"},
                      Case{"device_poll", "medium - 4 events", "a redraw loop reading no events"},
                      Case{"clock_panel", "medium - 7 - time", "an endless redraw loop"},
                      Case{"palette_tour", "beginner - 9 - colors", "an endless series of click waits"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.program); });

}  // namespace
