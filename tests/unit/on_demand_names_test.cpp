// A library opened on first use may go by several names (libxml2 changed
// its own between releases): the first that opens is used, and when none
// does, the reason names every one tried.
#include <gtest/gtest.h>
#include <SDL/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/on_demand.hpp"

namespace {

std::size_t length_of(const char* text) { return std::strlen(text); }

struct Opens {
    std::initializer_list<const char*> names;
    const char* opened;     // the name that opened, as the reasons give it
    const char* function;   // one of that library's functions
};

struct Fails {
    std::initializer_list<const char*> names;
    std::string reason;
};

#ifdef _WIN32
// The loader's own text for a system error code, as Windows words it.
std::string system_text(DWORD code)
{
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = text ? text : "";
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

// DLLs; and a library named by its Linux file name is the DLL that Windows
// builds of it go by (libjpeg.so.62: libjpeg-62.dll, beside the tests).
const Opens opens[] = {
    {{"piq-absent-16.dll", "msvcrt.dll", "piq-absent-2.dll"}, "msvcrt.dll", "strlen"},
    {{"libpiq-absent.so.16", "libjpeg.so.62"}, "libjpeg.so.62", "jpeg_std_error"},
};
const std::string missing = system_text(ERROR_MOD_NOT_FOUND);
const Fails fails[] = {
    {{"piq-absent-2.dll"}, "cannot open piq-absent-2.dll: " + missing},
    {{"piq-absent-16.dll", "piq-absent-2.dll"}, "cannot open piq-absent-16.dll or piq-absent-2.dll: " + missing},
    // A file that is there but no library: its own reason, then the other one.
    {{"piq-a.dll", "C:\\windows\\win.ini", "piq-c.dll"},
     "cannot open piq-a.dll, C:\\windows\\win.ini or piq-c.dll: " + missing + "; " +
         system_text(ERROR_BAD_EXE_FORMAT)},
};
#else
const Opens opens[] = {
    {{"libpiq-absent.so.16", "libc.so.6", "libpiq-absent.so.2"}, "libc.so.6", "strlen"},
};
const Fails fails[] = {
    {{"libpiq-absent.so.2"}, "cannot open libpiq-absent.so.2: cannot open shared object file: No such file or directory"},
    {{"libpiq-absent.so.16", "libpiq-absent.so.2"},
     "cannot open libpiq-absent.so.16 or libpiq-absent.so.2: cannot open shared object file: No such file or directory"},
    // A file that is there but no library: its own reason, then the other one.
    {{"libpiq-a.so", "/etc/os-release", "libpiq-c.so"},
     "cannot open libpiq-a.so, /etc/os-release or libpiq-c.so: cannot open shared object file: "
     "No such file or directory; invalid ELF header"},
};
#endif

TEST(OnDemandNames, TheFirstNameThatOpensIsUsed)
{
    for (const Opens& o : opens) {
        SCOPED_TRACE(o.opened);
        piq::OnDemandLibrary library(o.names);
        EXPECT_NE(library.find(&length_of, o.function), nullptr);
        // A function it lacks is reported against the name that opened.
        EXPECT_EQ(library.find(&length_of, "piq_no_such_function"), nullptr);
        library.report_missing("piq_no_such_function");
        EXPECT_EQ(std::string(SDL_GetError()), std::string(o.opened) + " has no function piq_no_such_function");
    }
    // What was found is the library's own function.
    piq::OnDemandLibrary library(opens[0].names);
    auto* real = library.find(&length_of, "strlen");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real("quatre"), 6u);
}

TEST(OnDemandNames, WhenNoneOpensEveryNameIsInTheReason)
{
    for (const Fails& c : fails) {
        piq::OnDemandLibrary library(c.names);
        EXPECT_EQ(library.find(&length_of, "strlen"), nullptr);
        library.report_missing("strlen");
        EXPECT_EQ(std::string(SDL_GetError()), c.reason);
    }
}

}  // namespace
