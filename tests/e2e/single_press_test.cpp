// single_press: one key press, "Bien !" for k whatever the modifiers, the
// other answer for any other key.
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "harness.hpp"
#include "ink.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time (user + system) the process has used so far, in seconds.
double cpu_seconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The answer's line, under the prompt: "Bien !" ends near x = 55, the
// other answer runs past x = 200.
enum Answer { NONE, GOOD, WRONG };
Answer answer(const harness::Image& im)
{
    ink::Box b = ink::box(im, 0, 28, 640, 480);
    if (b.empty()) return NONE;
    return b.x1 < 100 ? GOOD : WRONG;
}

// The answer once the program has drawn one (NONE after two seconds).
Answer answer_of(harness::Program& p)
{
    auto start = Clock::now();
    Answer a = NONE;
    while ((a = answer(p.grab())) == NONE && ink::since(start) < 2) usleep(20000);
    return a;
}

// Presses or releases a key on the X server itself, with no window to take
// it: a key held before the program starts is a modifier state, not a press.
void hold(harness::XServer& x, const char* keysym, bool down)
{
    KeyCode code = XKeysymToKeycode(x.display(), XStringToKeysym(keysym));
    ASSERT_NE(code, 0) << keysym;
    XTestFakeKeyEvent(x.display(), code, down, CurrentTime);
    XSync(x.display(), False);
}

TEST(SinglePress, OnlyTheKeyIsCompared)
{
    const struct {
        const char* name;
        const char* held;  // held from before the start, released at the end
        const char* key;
        Answer expected;
    } cases[] = {
        {"k", nullptr, "k", GOOD},
        {"shift + k", "Shift_L", "k", GOOD},
        {"control + k", "Control_R", "k", GOOD},
        {"j", nullptr, "j", WRONG},
        {"shift + j", "Shift_L", "j", WRONG},
        {"Escape", nullptr, "Escape", WRONG},
        {"a modifier alone", nullptr, "Shift_R", WRONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        harness::XServer x;
        if (c.held) hold(x, c.held, true);
        harness::Program p(x, "single_press");
        harness::opened(p, {"beginner - 6 - keyboard", "keyboard"});
        // The window can be there before its prompt (on a busy machine).
        harness::Image prompt = p.grab();
        for (auto start = Clock::now(); ink::box(prompt, 0, 0, 640, 28).empty() && ink::since(start) < 2;
             prompt = p.grab())
            usleep(20000);
        ASSERT_FALSE(ink::box(prompt, 0, 0, 640, 28).empty()) << "no prompt shown";
        EXPECT_EQ(answer(prompt), NONE);
        auto pressed = Clock::now();
        p.tap(c.key);
        EXPECT_EQ(answer_of(p), c.expected);
        harness::Image im = p.grab();
        // The prompt stays above the answer.
        EXPECT_TRUE(ink::same(im, prompt, 0, 0, 640, 28));
        if (c.held) hold(x, c.held, false);
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r);
        EXPECT_GE(ink::since(pressed), 2.0);
        EXPECT_LT(ink::since(pressed), 3.0);
    }
}

TEST(SinglePress, CapsLockOnStillGivesBien)
{
    harness::Started started("single_press", {"beginner - 6 - keyboard", "keyboard"});
    harness::XServer& x = started.x;
    harness::Program& p = started.p;
    p.tap("Caps_Lock");  // the lock's own press is a key press too
    EXPECT_EQ(answer_of(p), WRONG);
    p.wait(5);

    harness::Program q(x, "single_press");  // the lock is still on
    harness::opened(q, {"beginner - 6 - keyboard", "keyboard"});
    q.tap("k");
    EXPECT_EQ(answer_of(q), GOOD);
    EXPECT_EQ(q.wait(5).status, 0);
}

TEST(SinglePress, ClicksDoNotEndTheWaitWhichSleeps)
{
    harness::Started started("single_press", {"beginner - 6 - keyboard", "keyboard"});
    harness::Program& p = started.p;
    p.click(100, 100);
    p.click(300, 300, 3);
    p.move(500, 400);
    double cpu_before = cpu_seconds(p.pid());
    auto start = Clock::now();
    usleep(2000000);
    double cpu = cpu_seconds(p.pid()) - cpu_before;
    EXPECT_TRUE(p.running());
    EXPECT_EQ(answer(p.grab()), NONE);
    // Waiting costs next to nothing: no busy loop.
    EXPECT_LT(cpu, 0.05 * ink::since(start));
    p.tap("k");
    EXPECT_EQ(answer_of(p), GOOD);
    EXPECT_EQ(p.wait(5).status, 0);
}

}  // namespace
