// The library's UTF-8: encoding, the start of the last character (what
// Backspace removes) and the repair of malformed text before SDL_ttf sees it.
#include <gtest/gtest.h>

#include <string>

#include "pure/utf8.hpp"

namespace {

TEST(Utf8, EncodesEachLengthAtItsBounds)
{
    const struct {
        int code_point;
        const char* bytes;
    } cases[] = {{0x41, "A"},           {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
                 {0xE9, "\xC3\xA9"},    {0x7FF, "\xDF\xBF"},    {0x800, "\xE0\xA0\x80"},
                 {0xFFFD, "\xEF\xBF\xBD"}, {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const auto& c : cases) EXPECT_EQ(piq::utf8::encode(c.code_point), c.bytes) << c.code_point;
}

TEST(Utf8, LastStartSkipsTheContinuationBytes)
{
    EXPECT_EQ(piq::utf8::last_start(""), 0u);
    EXPECT_EQ(piq::utf8::last_start("a"), 0u);
    EXPECT_EQ(piq::utf8::last_start("ab\xC3\xA9"), 2u);
    EXPECT_EQ(piq::utf8::last_start("a\xE2\x82\xAC"), 1u);
    // Stray continuation bytes at the start go with the text's first byte.
    EXPECT_EQ(piq::utf8::last_start("\x80\x80"), 0u);
}

TEST(Utf8, RepairReplacesEachBadSequenceOnce)
{
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* in;
        std::string out;
        char32_t largest;
    } cases[] = {
        {"caf\xC3\xA9", "caf\xC3\xA9", 0x10FFFF},
        {"a\xC3", "a" + fffd, 0x10FFFF},                    // cut short at the end
        {"\xC0\xAF!", fffd + "!", 0x10FFFF},                // overlong
        {"\xED\xA0\x80x", fffd + "x", 0x10FFFF},            // a surrogate
        {"\xE0\x9F\xBF", fffd, 0x10FFFF},                   // overlong in three bytes
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 0x10FFFF},  // beyond the basic plane
        {"\xF0\x9F\x98\x80", fffd, 0xFFFF},                 // ... where it cannot be drawn
        {"\xF4\x90\x80\x80", fffd, 0x10FFFF},               // beyond Unicode
        {"\xFF\x80\x80z", fffd + "z", 0x10FFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(piq::utf8::repaired(c.in, c.largest), c.out) << c.in;
}

}  // namespace
