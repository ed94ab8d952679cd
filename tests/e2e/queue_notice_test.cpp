// queue_notice: one line on standard output, nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "harness.hpp"

TEST(QueueNotice, PrintsItsOneLineAndEnds)
{
    // No display is given: a program that tried to open a window would fail.
    harness::Result r = harness::run_console("queue_notice", {}, 10);
    EXPECT_CLEAN_EXIT(r, "Les playlists ne sont pas encore implémentées dans la librairie PIQ.\n");
}

TEST(QueueNotice, NeedsNothingOfTheLibraryButItsStartUpLayer)
{
    const std::string command = "readelf -d '" + harness::bin_dir() + "/queue_notice'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string dynamic;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) dynamic += buffer;
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_NE(dynamic.find("libSDL-1.2"), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find("libpiq"), std::string::npos) << dynamic;
}
