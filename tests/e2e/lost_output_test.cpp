// Output that cannot be written is reported: the console programs run with
// their standard output on a full device or closed end with status 1 and
// one line on standard error that names the reason; a program that had
// nothing to write there is left as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.hpp"

namespace fs = std::filesystem;

namespace {

// The program runs with its standard output redirected by the shell.
harness::Options redirected(const std::string& redirection)
{
    harness::Options options;
    options.wrapper = {"sh", "-c", "exec \"$0\" " + redirection};
    return options;
}

TEST(LostOutput, ConsoleProgramsSayTheirOutputWasLost)
{
    struct Case {
        const char* redirection;
        const char* reason;
    };
    const Case cases[] = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const char* program : {"chance_draws", "settings_dump", "location_probe", "queue_notice"})
        for (const Case& c : cases) {
            harness::Result r = harness::run_console(program, redirected(c.redirection), 20);
            EXPECT_FALSE(r.timed_out) << program << " " << c.redirection;
            EXPECT_EQ(r.signal, 0) << program << " " << c.redirection;
            EXPECT_EQ(r.err, std::string("PIQ: the standard output could not be written: ") + c.reason + "\n")
                << program << " " << c.redirection;
            EXPECT_EQ(r.status, 1) << program << " " << c.redirection;
        }
}

TEST(LostOutput, NothingWrittenIsNothingLost)
{
    // settings_dump without its file says so on standard error only: its
    // own message and status, and no word about the output.
    for (const char* redirection : {">/dev/full", ">&-"}) {
        harness::Options options = redirected(redirection);
        options.prepare = [](const std::string& dir) {
            fs::remove(fs::path(dir) / "data/configuration_files/informations.xml");
        };
        harness::Result r = harness::run_console("settings_dump", options, 20);
        EXPECT_EQ(r.err, "It was impossible to load the file ./data/configuration_files/informations.xml.\n")
            << redirection;
        EXPECT_EQ(r.status, 1) << redirection;
    }
    // The same program with a place for its output ends well.
    harness::Result r = harness::run_console("location_probe", redirected(">/dev/null"), 20);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

}  // namespace
