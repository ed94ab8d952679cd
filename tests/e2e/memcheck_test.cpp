// The scripted programs run to their end under valgrind's memcheck: no
// invalid access, no use of uninitialised memory, and nothing definitely or
// indirectly lost (what libX11 loses inside SDL's start is suppressed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "harness.hpp"

namespace {

struct Case {
    const char* program;
    const char* title;  // null for console programs
};

std::string read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Bytes that valgrind's summary gives for a kind of loss (0 when the
// summary says that every block was freed).
long lost(const std::string& log, const std::string& kind)
{
    std::smatch m;
    std::regex pattern(kind + " lost: ([0-9,]+) bytes");
    if (!std::regex_search(log, m, pattern)) return 0;
    std::string digits;
    for (char c : m[1].str())
        if (c != ',') digits += c;
    return std::stol(digits);
}

class Memcheck : public ::testing::TestWithParam<Case> {};

TEST_P(Memcheck, RunsCleanToItsEnd)
{
    const Case& c = GetParam();
    // The test's own file: two runs of the suite at once must not share it.
    const std::string log =
        "/tmp/piq-memcheck-" + std::string(c.program) + "-" + std::to_string(getpid()) + ".log";
    harness::Options options;
    // --keep-debuginfo: stacks through libraries unloaded before the end
    // (Mesa's, under SDL 2) keep their names, so that the suppressions
    // can name them.
    // The kinds counted as errors are the kinds shown, with stacks deep
    // enough to reach the program's own frames (or exit's).
    options.wrapper = {"valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite,indirect",
                       "--show-leak-kinds=definite,indirect", "--num-callers=40",
                       "--keep-debuginfo=yes",
                       "--suppressions=" PIQ_SOURCE_DIR "/tests/valgrind.supp", "--log-file=" + log};
    harness::Result r;
    if (c.title) {
        harness::XServer x;
        harness::Program p(x, c.program, options);
        p.wait_window(c.title, 60);
        r = p.wait(120);
    } else {
        r = harness::run_console(c.program, options, 120);
    }
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string report = read(log);
    ASSERT_NE(report.find("ERROR SUMMARY"), std::string::npos) << "no valgrind report in " << log;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
    EXPECT_EQ(lost(report, "definitely"), 0) << report;
    EXPECT_EQ(lost(report, "indirectly"), 0) << report;
    std::remove(log.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Memcheck,
    ::testing::Values(Case{"first_window", "beginner - 1 - hello world"},
                      Case{"figure_gallery", "beginner - 2 - shapes"},
                      Case{"caption_layout", "beginner - 4 - texts and boxes"},
                      Case{"chance_draws", nullptr},
                      Case{"measure_layout", "advanced - 1 - texts and boxes"},
                      Case{"typeface_sample", "advanced - 2 - font"},
                      Case{"picture_fit", "advanced - 6 - image"},
                      Case{"alpha_compare", "advanced - 7 - transparency"},
                      Case{"tune_player", nullptr},
                      Case{"settings_dump", nullptr},
                      Case{"location_probe", nullptr},
                      Case{"queue_notice", nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.program); });

}  // namespace
