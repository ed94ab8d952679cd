// The tour: a click runs the program of that row, the tour comes back when it
// ends, and closing the tour ends the program it started too.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "harness.hpp"

namespace {

// Rows of the beginner set: first_window, figure_gallery, ..., 15 pixels
// each below the set's heading; the row's highlight reaches x = 949.
int beginner_row_y(int index) { return 46 + 15 * (index + 1) + 7; }
constexpr int highlight_x = 945;
constexpr uint32_t running_green = 0x285A3C;

// The children of a process, from /proc.
std::vector<pid_t> children_of(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> kids;
    for (pid_t k; in >> k;) kids.push_back(k);
    return kids;
}

std::string exe_of(pid_t pid)
{
    char buf[4096];
    ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

TEST(Tour, RunsTheClickedProgramFromTheRunDirectoryAndComesBackWhenItEnds)
{
    harness::Started started("piq_tour", {"PIQ - visite", "visite", 960, 700});
    harness::Program& tour = started.p;
    EXPECT_NE(tour.pixel(highlight_x, beginner_row_y(0)), running_green);

    tour.click(100, beginner_row_y(0));
    tour.wait_window("beginner - 1 - hello world");
    std::vector<pid_t> kids = children_of(tour.pid());
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(exe_of(kids[0]), harness::bin_dir() + "/first_window");
    char cwd[4096];
    ssize_t n = readlink(("/proc/" + std::to_string(kids[0]) + "/cwd").c_str(), cwd, sizeof cwd - 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(cwd, static_cast<std::size_t>(n)), harness::run_dir());
    // The running program's row is marked, in the part the program's
    // window does not cover.
    tour.wait_window("PIQ - visite");
    EXPECT_TRUE(tour.wait_pixel(highlight_x, beginner_row_y(0), running_green));

    // The program ends (closed by its user): the tour marks it no more and
    // runs the next one clicked.
    tour.wait_window("beginner - 1 - hello world");
    tour.close();
    auto start = std::chrono::steady_clock::now();
    while (!children_of(tour.pid()).empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(children_of(tour.pid()).empty());
    tour.wait_window("PIQ - visite");
    start = std::chrono::steady_clock::now();
    while (tour.pixel(highlight_x, beginner_row_y(0)) == running_green &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(tour.pixel(highlight_x, beginner_row_y(0)), running_green);

    tour.click(100, beginner_row_y(1));
    tour.wait_window("beginner - 2 - shapes");
    EXPECT_TRUE(tour.running());
}

TEST(Tour, ClosingTheTourEndsTheProgramItStarted)
{
    harness::Started started("piq_tour", {"PIQ - visite", "visite", 960, 700});
    harness::Program& tour = started.p;
    tour.click(100, beginner_row_y(3));
    tour.wait_window("beginner - 4 - texts and boxes");
    std::vector<pid_t> kids = children_of(tour.pid());
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(exe_of(kids[0]), harness::bin_dir() + "/caption_layout");

    tour.wait_window("PIQ - visite");
    tour.close();
    harness::Result r = tour.wait(10);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
    errno = 0;
    EXPECT_EQ(kill(kids[0], 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(Tour, TellsHowToQuitAndEndsOnEscape)
{
    harness::XServer x;
    harness::Program tour(x, "piq_tour");
    tour.wait_window("PIQ - visite");
    // The line that tells how to quit, in gold, at the top right.
    harness::Image image = tour.grab();
    int gold = 0;
    for (int y = 8; y < 23; y++)
        for (int px = 640; px < 950; px++)
            if (image.at(px, y) == 0xFFD700) gold++;
    EXPECT_GT(gold, 20);  // antialiased: 31 pixels of the exact colour

    tour.tap("Escape");
    harness::Result r = tour.wait(10);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

}  // namespace
