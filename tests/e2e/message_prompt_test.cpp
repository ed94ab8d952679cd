// message_prompt: the blocking input box, and the typed text echoed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>

#include "harness.hpp"
#include "ink.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t red = 0xFF0000;
const char* title = "beginner - 7 - input box";

// The box: (10, 70), 200 x 90; its border is red.
bool box_shown(const harness::Image& im)
{
    return im.at(10, 70) == red && im.at(209, 70) == red && im.at(10, 159) == red &&
           im.at(209, 159) == red;
}

// The picture once the box has gone (after two seconds at most).
harness::Image shown_after_return(harness::Program& p)
{
    harness::Image im = p.grab();
    for (auto t = Clock::now(); box_shown(im) && ink::since(t) < 2; im = p.grab()) usleep(20000);
    return im;
}

TEST(MessagePrompt, TypesIntoTheBoxThenShowsTheTextForTwoSeconds)
{
    harness::Started started("message_prompt", {title, "input box"});
    harness::Program& p = started.p;
    // The window may be mapped a moment before its first picture is drawn.
    harness::Image empty = p.grab();
    for (auto t = Clock::now(); !box_shown(empty) && ink::since(t) < 2; empty = p.grab()) usleep(20000);
    ASSERT_TRUE(box_shown(empty));
    ink::Box request = ink::box(empty, 0, 0, 640, 60);
    EXPECT_EQ(request.x0, 10);
    EXPECT_GE(request.y0, 10);
    ink::Box prompt = ink::box(empty, 11, 71, 209, 159);  // "message : " and the caret
    ASSERT_FALSE(prompt.empty());

    p.type("Voilà");
    harness::Image typed;
    ink::Box with_text;
    for (auto t = Clock::now(); ink::since(t) < 2; usleep(20000)) {
        typed = p.grab();
        with_text = ink::box(typed, 11, 71, 209, 159);
        if (with_text.x1 > prompt.x1 + 25) break;
    }
    EXPECT_GT(with_text.x1, prompt.x1 + 25);  // the text, after the prompt

    // Clicks, Escape and motions do not end the box.
    p.click(400, 300);
    p.tap("Escape");
    p.click(50, 100);
    usleep(300000);
    EXPECT_TRUE(p.running());
    EXPECT_TRUE(ink::same(p.grab(), typed, 0, 0, 640, 480));

    auto validated = Clock::now();
    p.tap("Return");
    harness::Image echo = shown_after_return(p);
    // The box has gone; the text stands at (10, 80), the request above.
    EXPECT_FALSE(box_shown(echo));
    EXPECT_TRUE(ink::same(echo, empty, 0, 0, 640, 60));
    ink::Box text = ink::box(echo, 0, 60, 640, 480);
    EXPECT_EQ(text.x0, 10);
    EXPECT_GE(text.y0, 80);
    EXPECT_LT(text.y1, 96);
    EXPECT_GT(text.x1, 30);  // "Voilà", five letters
    EXPECT_LT(text.x1, 60);

    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(ink::since(validated), 2.0);
    EXPECT_LT(ink::since(validated), 3.0);
}

// The echo of what a user typed (each step: a text, or a key name).
harness::Image echo_of(harness::XServer& x, const std::vector<std::string>& steps)
{
    harness::Program p(x, "message_prompt");
    harness::opened(p, {title, "input box"});
    for (const std::string& s : steps) {
        if (s == "BackSpace") p.tap(s);
        else p.type(s);
    }
    p.tap("Return");
    harness::Image im = shown_after_return(p);
    EXPECT_EQ(p.wait(5).status, 0);
    return im;
}

TEST(MessagePrompt, AccentedLettersAreEchoedAndBackspaceRemovesThemWhole)
{
    harness::XServer x;
    harness::Image accented = echo_of(x, {"déjà vu"});
    harness::Image plain = echo_of(x, {"deja vu"});
    harness::Image corrected = echo_of(x, {"dé", "BackSpace", "eja vu"});

    ink::Box a = ink::box(accented, 0, 60, 640, 480), b = ink::box(plain, 0, 60, 640, 480);
    ASSERT_FALSE(b.empty());
    // Accented letters take the room of their base letters...
    EXPECT_EQ(a.x0, b.x0);
    EXPECT_EQ(a.x1, b.x1);
    // ...with the same lower part, and accents above.
    EXPECT_TRUE(ink::same(accented, plain, 0, b.y1 - 6, 640, b.y1 + 1));
    EXPECT_FALSE(ink::same(accented, plain, 0, 60, 640, 480));
    EXPECT_LE(a.y0, b.y0);
    // "dé", Backspace, "eja vu" is "deja vu".
    EXPECT_TRUE(ink::same(corrected, plain, 0, 0, 640, 480));
}

}  // namespace
