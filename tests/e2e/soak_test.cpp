// Long runs with the resident memory watched: after a warm-up (the cache of
// rendered strings filling up, first allocations), a program that runs on
// and on must not grow.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <string>

#include "harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;

long rss_kib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Runs `step` until `steps` are done or `seconds` have passed, and compares
// the resident size at a quarter of the run with the size at its end.
void soak(const char* program, const char* title, int steps, double seconds,
          const std::function<void(harness::Program&, int)>& step)
{
    harness::XServer x;
    harness::Program p(x, program);
    p.wait_window(title);
    auto start = Clock::now();
    long quarter = -1, peak = 0;
    int i = 0;
    for (; i < steps; ++i) {
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        if (t > seconds) break;
        step(p, i);
        long now = rss_kib(p.pid());
        ASSERT_GT(now, 0) << program << " is gone";
        peak = std::max(peak, now);
        if (quarter < 0 && (i >= steps / 4 || t > seconds / 4)) quarter = now;
    }
    long end = rss_kib(p.pid());
    std::printf("%s: %d steps, resident %ld KiB at a quarter, %ld KiB at the end, peak %ld KiB\n", program, i,
                quarter, end, peak);
    EXPECT_LE(end - quarter, 1024) << program << " grew by " << (end - quarter) << " KiB";
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_EQ(r.status, 0) << program;
}

TEST(Soak, SymbolInspectorOverTwoThousandKeyPresses)
{
    const char* keys[] = {"a", "b", "Shift_L", "Return", "eacute", "F5", "space", "Left", "z", "Control_L"};
    soak("symbol_inspector", "beginner - 10 - Le code des touches du clavier", 2000, 150,
         [&](harness::Program& p, int i) { p.tap(keys[i % 10]); });
}

TEST(Soak, PaletteTourOverFiveHundredPicks)
{
    soak("palette_tour", "beginner - 9 - colors", 500, 150, [](harness::Program& p, int i) {
        p.click(5 + (i * 37) % 615, 5 + (i * 53) % 470);  // pick (or an ignored click)
        p.click(300, 300);                                 // dismiss
    });
}

TEST(Soak, ActivityDashboardOverAMinuteOfRedrawsWithInput)
{
    soak("activity_dashboard", "medium - 4 events", 1000000, 60, [](harness::Program& p, int i) {
        p.move(50 + i % 500, 200 + i % 200);
        if (i % 10 == 0) p.tap("k");
    });
}

TEST(Soak, DevicePollOverAMinuteOfRedrawsWithInput)
{
    soak("device_poll", "medium - 4 events", 1000000, 60, [](harness::Program& p, int i) {
        p.move(30 + i % 580, 100 + i % 300);
        if (i % 20 == 0) p.key_down("a");
        if (i % 20 == 10) p.key_up("a");
    });
}

TEST(Soak, SpriteWalkOverAMinute)
{
    soak("sprite_walk", "advanced - 9 animation", 1000000, 60, [](harness::Program& p, int i) {
        if (i % 20 == 0) p.tap("space");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
}

}  // namespace
