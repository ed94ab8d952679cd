// diacritic_echo: the character of each key press, accented letters
// included, until Escape.
#include <gtest/gtest.h>

#include <unistd.h>

#include "harness.hpp"
#include "ink.hpp"

namespace {

using Clock = std::chrono::steady_clock;
const char* title = "medium - 9 - keyboard accents";

// The picture after a key press: once what is under the instruction line
// has changed, or after a second when it does not change.
harness::Image shown_after(harness::Program& p, const std::string& keysym)
{
    harness::Image before = p.grab();
    p.tap(keysym);
    harness::Image im = p.grab();
    for (auto t = Clock::now(); ink::same(im, before, 0, 50, 640, 480) && ink::since(t) < 1;
         im = p.grab())
        usleep(20000);
    return im;
}

TEST(DiacriticEcho, ShowsTheCharacterOfEachKeyPressInPlaceOfTheLast)
{
    harness::Started started("diacritic_echo", {title, "keyboard accents"});
    harness::Program& p = started.p;
    harness::Image start = p.grab_shown();
    ink::Box instruction = ink::box(start, 0, 0, 640, 50);
    EXPECT_EQ(instruction.x0, 10);
    EXPECT_TRUE(ink::box(start, 0, 50, 640, 480).empty());

    // Each accented letter against its base letter: the same place and
    // width, the same lower part, an accent above (or a cedilla below).
    const struct {
        const char* accented;
        const char* base;
        bool mark_above;
    } letters[] = {
        {"eacute", "e", true}, {"egrave", "e", true},    {"agrave", "a", true},
        {"ugrave", "u", true}, {"ccedilla", "c", false}, {"Eacute", "E", true},
    };
    for (const auto& l : letters) {
        SCOPED_TRACE(l.accented);
        harness::Image base = shown_after(p, l.base);
        harness::Image accented = shown_after(p, l.accented);
        ink::Box b = ink::box(base, 0, 50, 640, 480), a = ink::box(accented, 0, 50, 640, 480);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.x0, 10);
        EXPECT_LT(b.x1, 25);  // one character at (10, 100)
        EXPECT_GE(b.y0, 100);
        EXPECT_LT(b.y1, 116);
        EXPECT_FALSE(ink::same(base, accented, 0, 50, 640, 480));
        if (l.mark_above) {
            EXPECT_LT(a.y0, b.y0);
            EXPECT_TRUE(ink::same(base, accented, 0, b.y1 - 4, 640, 480));
        } else {
            EXPECT_GT(a.y1, b.y1);
            EXPECT_TRUE(ink::same(base, accented, 0, 50, 640, b.y0 + 3));
        }
        // The instruction line is never touched.
        EXPECT_TRUE(ink::same(accented, start, 0, 0, 640, 50));
    }
}

TEST(DiacriticEcho, KeysWithoutACharacterStillReplaceTheLastOne)
{
    harness::Started started("diacritic_echo", {title, "keyboard accents"});
    harness::Program& p = started.p;
    harness::Image letter = shown_after(p, "eacute");
    harness::Image shift = shown_after(p, "Shift_L");
    harness::Image arrow = shown_after(p, "Left");
    // The library's text for "no character" replaces the é, the same for
    // both keys.
    EXPECT_FALSE(ink::same(letter, shift, 0, 50, 640, 480));
    EXPECT_FALSE(ink::box(shift, 0, 50, 640, 480).empty());
    EXPECT_TRUE(ink::same(shift, arrow, 0, 0, 640, 480));
    ink::Box text = ink::box(shift, 0, 50, 640, 480);
    EXPECT_GE(text.x0, 10);
    EXPECT_LE(text.x0, 12);
    EXPECT_GE(text.y0, 100);
    EXPECT_LT(text.y1, 116);
}

TEST(DiacriticEcho, EscapeIsShownThenTheWindowStaysTwoSeconds)
{
    harness::Started started("diacritic_echo", {title, "keyboard accents"});
    harness::Program& p = started.p;
    harness::Image letter = shown_after(p, "a");
    auto pressed = Clock::now();
    harness::Image escape = shown_after(p, "Escape");
    EXPECT_FALSE(ink::same(letter, escape, 0, 50, 640, 480));
    EXPECT_FALSE(ink::box(escape, 0, 50, 640, 480).empty());
    // Keys after Escape are no longer shown.
    harness::Image later = shown_after(p, "b");
    EXPECT_TRUE(ink::same(later, escape, 0, 0, 640, 480));
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(ink::since(pressed), 2.0);
    EXPECT_LT(ink::since(pressed), 3.0);
}

TEST(DiacriticEcho, ClicksAreIgnoredAndClosingEndsTheProgramAtOnce)
{
    harness::Started started("diacritic_echo", {title, "keyboard accents"});
    harness::Program& p = started.p;
    harness::Image letter = shown_after(p, "ccedilla");
    p.click(300, 300);
    p.click(100, 100, 3);
    usleep(200000);
    EXPECT_TRUE(ink::same(p.grab(), letter, 0, 0, 640, 480));
    auto closed = Clock::now();
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(ink::since(closed), 1.5);
}

}  // namespace
