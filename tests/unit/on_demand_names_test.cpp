// A library opened on first use may go by several names (libxml2 changed
// its own between releases): the first that opens is used, and when none
// does, the reason names every one tried.
#include <gtest/gtest.h>
#include <SDL/SDL.h>

#include <cstring>
#include <string>

#include "platform/on_demand.hpp"

namespace {

std::size_t length_of(const char* text) { return std::strlen(text); }

TEST(OnDemandNames, TheFirstNameThatOpensIsUsed)
{
    piq::OnDemandLibrary library({"libpiq-absent.so.16", "libc.so.6", "libpiq-absent.so.2"});
    auto* real = library.find(&length_of, "strlen");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real("quatre"), 6u);
    // A function it lacks is reported against the name that opened.
    EXPECT_EQ(library.find(&length_of, "piq_no_such_function"), nullptr);
    library.report_missing("piq_no_such_function");
    EXPECT_EQ(std::string(SDL_GetError()), "libc.so.6 has no function piq_no_such_function");
}

TEST(OnDemandNames, WhenNoneOpensEveryNameIsInTheReason)
{
    const struct {
        std::initializer_list<const char*> names;
        const char* reason;
    } cases[] = {
        {{"libpiq-absent.so.2"}, "cannot open libpiq-absent.so.2: cannot open shared object file: No such file or directory"},
        {{"libpiq-absent.so.16", "libpiq-absent.so.2"},
         "cannot open libpiq-absent.so.16 or libpiq-absent.so.2: cannot open shared object file: No such file or directory"},
        // A file that is there but no library: its own reason, then the other one.
        {{"libpiq-a.so", "/etc/os-release", "libpiq-c.so"},
         "cannot open libpiq-a.so, /etc/os-release or libpiq-c.so: cannot open shared object file: "
         "No such file or directory; invalid ELF header"},
    };
    for (const auto& c : cases) {
        piq::OnDemandLibrary library(c.names);
        EXPECT_EQ(library.find(&length_of, "strlen"), nullptr);
        library.report_missing("strlen");
        EXPECT_EQ(std::string(SDL_GetError()), c.reason);
    }
}

}  // namespace
