// The tour: a click runs the program of that row, the tour comes back when it
// ends, and closing the tour ends the program it started too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

// The own programs of mine/ (the folder given on the command line), in
// cells four to a row, eight at most: the window grows by their heading and
// rows only, so that it fits with its title bar on a screen 768 pixels high;
// a long name is cut to its cell; the footer's last line stays inside.
TEST(Tour, OwnProgramsFitInCellsAndTheWindowFitsA768PixelScreen)
{
    const std::string long_name(64, 'a');
    struct Case {
        std::vector<std::string> files;
        int height;
    };
    const Case cases[] = {
        {{"balle.c", "copie.cpp", "dessin.c", "notes.txt"}, 733},  // one row; notes.txt is no program
        {{long_name + ".c", "b.c", "c.c", "d.c", "e.c", "f.c", "g.c", "h.c", "i.c", "j.c", "k.c"}, 748},
    };
    constexpr uint32_t background = 0x181A20;
    constexpr int own_row_y = 620, footer_last_y = 724;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files[0]);
        harness::Options options;
        options.args = {"mine"};
        options.prepare = [&](const std::string& dir) {
            mkdir((dir + "/mine").c_str(), 0755);
            for (const std::string& f : c.files) std::ofstream(dir + "/mine/" + f) << "\n";
        };
        harness::Started started("piq_tour", {"PIQ - visite", "visite", 960, c.height}, options);
        harness::Image image = started.p.grab_shown();
        // The first cell's text ends before the second cell's begins.
        int drawn = 0, spilt = 0;
        for (int y = own_row_y; y < own_row_y + 15; y++) {
            for (int x = 26; x < 240; x++) drawn += image.at(x, y) != background;
            for (int x = 240; x < 256; x++) spilt += image.at(x, y) != background;
        }
        EXPECT_GT(drawn, 20);
        EXPECT_EQ(spilt, 0);
        int footer = 0;
        for (int y = footer_last_y; y < footer_last_y + 15; y++)
            for (int x = 20; x < 400; x++) footer += image.at(x, y) != background;
        EXPECT_GT(footer, 20);
    }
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
