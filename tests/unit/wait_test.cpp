// The waits: what ends each one, what it writes, its time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pushed_events.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Everything a wait may write, started at values no event writes.
struct Outputs {
    PIQ_Keyboard_button key = static_cast<PIQ_Keyboard_button>(-1);
    PIQ_Keyboard_modifier mod = static_cast<PIQ_Keyboard_modifier>(-1);
    int unicode = -1;
    int x = -1, y = -1;
};

// One row per wait function, so that one test body runs against the different signatures. The
// flags say which inputs must end the wait and whether it takes a limit; tests choose their pushes
// and expectations from them.
struct Wait {
    const char* name;
    bool key, click, timed;
    // The second argument is the limit in seconds. Rows with timed false ignore it, which lets a
    // test pass 30 to each row without first asking what it takes.
    std::function<PIQ_Event(Outputs&, double)> call;
};

const Wait waits[] = {
    {"keyboard", true, false, false,
     [](Outputs& o, double) { return PIQ_wait_keyboard(&o.key, &o.mod, &o.unicode); }},
    {"mouse", false, true, false, [](Outputs& o, double) { return PIQ_wait_mouse(&o.x, &o.y); }},
    {"keyboard or seconds", true, false, true,
     [](Outputs& o, double s) { return PIQ_wait_keyboard_or_seconds(&o.key, &o.mod, &o.unicode, s); }},
    {"mouse or seconds", false, true, true,
     [](Outputs& o, double s) { return PIQ_wait_mouse_or_seconds(&o.x, &o.y, s); }},
    {"keyboard or mouse", true, true, false,
     [](Outputs& o, double) {
         return PIQ_wait_keyboard_or_mouse(&o.key, &o.mod, &o.unicode, &o.x, &o.y);
     }},
    {"keyboard or mouse or seconds", true, true, true,
     [](Outputs& o, double s) {
         return PIQ_wait_keyboard_or_mouse_or_seconds(&o.key, &o.mod, &o.unicode, &o.x, &o.y, s);
     }},
};

class Waits : public EventTest {};

// Inputs that end no wait: releases, motions, the wheel. Each case ends with
// a close, which (with an exit function registered) ends any input wait with
// PIQ_NONE, so that a wait that wrongly ignored them does not hang.
TEST_F(Waits, ReleasesMotionsAndTheWheelEndNoWait)
{
    keep_running();
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.name);
        pushed::key(SDLK_k, false);
        pushed::button(10, 10, false);
        pushed::motion(12, 12);
        pushed::click(14, 14, SDL_BUTTON_WHEELUP);
        pushed::close();
        // New for each row: a value written by an earlier wait must not be mistaken for a write by
        // this one.
        Outputs o;
        EXPECT_EQ(w.call(o, 30), PIQ_NONE);
        EXPECT_EQ(o.key, static_cast<PIQ_Keyboard_button>(-1));
        EXPECT_EQ(o.x, -1);
        // What the wait took and did not want is gone.
        EXPECT_EQ(next_kind(), PIQ_NONE);
    }
}

TEST_F(Waits, EachEndsOnItsOwnInputKindsOnly)
{
    keep_running();
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.name);
        // A click first, then a key: a key wait skips the click; a click
        // wait takes it; a wait for either takes the first.
        pushed::click(33, 44, SDL_BUTTON_MIDDLE);
        // Key and character are separate: the button is expected as PIQ_KEYBOARD_k while the
        // character is 'K'. Two modifiers at once check that mod holds a combination of flags and
        // not just one.
        pushed::key(SDLK_k, true, 'K', static_cast<SDLMod>(KMOD_LSHIFT | KMOD_CAPS));
        pushed::close();
        Outputs o;
        PIQ_Event kind = w.call(o, 30);
        // The click was pushed first, so rows that accept both kinds belong in this branch too:
        // they must return the click and leave the key queued.
        if (w.click) {
            EXPECT_EQ(kind, PIQ_MOUSE_BUTTON);
            EXPECT_EQ(o.x, 33);
            EXPECT_EQ(o.y, 44);
            EXPECT_EQ(o.key, static_cast<PIQ_Keyboard_button>(-1));
        } else {
            EXPECT_EQ(kind, PIQ_KEY);
            EXPECT_EQ(o.key, PIQ_KEYBOARD_k);
            EXPECT_EQ(o.mod, PIQ_KEYBOARD_KMOD_LSHIFT | PIQ_KEYBOARD_KMOD_CAPS);
            EXPECT_EQ(o.unicode, 'K');
            EXPECT_EQ(o.x, -1);
        }
        // Drain what is left (the key press for a click wait, then the
        // release and the close) for the next wait.
        while (PIQ_wait_keyboard_or_mouse_or_seconds(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     0) != PIQ_NONE) {
        }
    }
}

TEST_F(Waits, NullOutputsAreAccepted)
{
    keep_running();
    pushed::key(SDLK_a, true, 'a');
    EXPECT_EQ(PIQ_wait_keyboard(nullptr, nullptr, nullptr), PIQ_KEY);
    pushed::click(1, 2);
    EXPECT_EQ(PIQ_wait_mouse(nullptr, nullptr), PIQ_MOUSE_BUTTON);
    pushed::key(SDLK_a, true, 'a');
    EXPECT_EQ(PIQ_wait_keyboard_or_mouse_or_seconds(nullptr, nullptr, nullptr, nullptr, nullptr, 5),
              PIQ_KEY);
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    pushed::key(SDLK_z, true, 'z');
    // One output given and the others null: each pointer has to be tested on its own.
    EXPECT_EQ(PIQ_wait_keyboard(&key, nullptr, nullptr), PIQ_KEY);
    EXPECT_EQ(key, PIQ_KEYBOARD_z);
}

TEST_F(Waits, KeysPressedInTurnAreTakenOneAWait)
{
    // The three keys are queued before the first wait, so each wait must stop at one press and
    // leave the later ones for the next call.
    pushed::tap(SDLK_e, 'e');
    pushed::tap(static_cast<SDLKey>(233), 233);
    pushed::tap(SDLK_ESCAPE, 27);
    std::vector<int> got;
    int unicode = 0;
    for (int i = 0; i < 3; ++i) {
        // A wait without a limit could block on an emptied queue, so a wrong result stops the test
        // here instead of going on to the next wait.
        ASSERT_EQ(PIQ_wait_keyboard(nullptr, nullptr, &unicode), PIQ_KEY);
        got.push_back(unicode);
    }
    EXPECT_EQ(got, (std::vector<int>{'e', 233, 27}));
}

TEST_F(Waits, TimedWaitsRunOutAfterTheirTime)
{
    for (const Wait& w : waits) {
        if (!w.timed) continue;
        SCOPED_TRACE(w.name);
        // An input it does not wait for does not shorten it either.
        if (!w.click) pushed::click(5, 5);
        // A row that takes only one kind of input gets the other kind as noise; the row that takes
        // both gets neither, since either would rightly end it.
        if (!w.key) pushed::tap(SDLK_a, 'a');
        pushed::key(SDLK_b, false);
        Outputs o;
        auto start = Clock::now();
        // The wait must also use up the input it skips: a click left behind by the keyboard row
        // would end the mouse row at once.
        EXPECT_EQ(w.call(o, 0.3), PIQ_NONE);
        double took = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_GE(took, 0.3);
        // The lower bound has no tolerance because a wait may not end early; the 0.15 seconds
        // above it allow for scheduling delays.
        EXPECT_LT(took, 0.45);
        EXPECT_EQ(o.key, static_cast<PIQ_Keyboard_button>(-1));
        EXPECT_EQ(o.x, -1);
    }
}

TEST_F(Waits, ZeroOrNegativeTimeOnlyLooksAtWhatIsPending)
{
    // -1e300 is far beyond what an integer count of milliseconds or nanoseconds can hold, so a
    // direct conversion to such a count would overflow.
    const double limits[] = {0, -1, -1e300};
    for (double limit : limits) {
        SCOPED_TRACE(limit);
        auto start = Clock::now();
        EXPECT_EQ(PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, limit), PIQ_NONE);
        EXPECT_EQ(PIQ_wait_mouse_or_seconds(nullptr, nullptr, limit), PIQ_NONE);
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
        pushed::key(SDLK_a, true, 'a');
        // The queue has to be looked at before the limit is judged: a pending key wins even when
        // the time is already over.
        EXPECT_EQ(PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, limit), PIQ_KEY);
    }
}

TEST_F(Waits, AKeyEndsATimedWaitAtOnce)
{
    pushed::key(SDLK_SPACE, true, ' ');
    auto start = Clock::now();
    EXPECT_EQ(PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, 5), PIQ_KEY);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(Waits, SecondsWaitTheirTimeAndLeaveEventsQueued)
{
    pushed::key(SDLK_a, true, 'a');
    pushed::click(1, 1);
    auto start = Clock::now();
    PIQ_wait_seconds(0.25);
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 0.35);
    // Both events must still be there, in the order they were pushed; an input wait would have
    // taken them.
    EXPECT_EQ(next_kind(), PIQ_KEY);
    EXPECT_EQ(next_kind(), PIQ_MOUSE_BUTTON);
}

TEST_F(Waits, ACloseWithAnExitFunctionDoesNotShortenASecondsWait)
{
    // A reference, not a copy: the count is read after the wait to see the call made during it.
    int& exits = keep_running();
    pushed::close();
    auto start = Clock::now();
    PIQ_wait_seconds(0.2);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(exits, 1);
}

TEST_F(Waits, InputBoxAnswersStayQueuedThroughAWait)
{
    keep_running();
    piq::events::Event answer;
    answer.kind = PIQ_INPUT_BOX;
    answer.text = "réponse";
    // The answer is queued ahead of the key, so the wait has to pass over it without removing it,
    // unlike the clicks and releases it discards.
    piq::events::push(answer);
    pushed::key(SDLK_a, true, 'a');
    EXPECT_EQ(PIQ_wait_keyboard(nullptr, nullptr, nullptr), PIQ_KEY);
    char* text = nullptr;
    EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, &text, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              PIQ_INPUT_BOX);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "réponse");
    free(text);
}

TEST_F(Waits, EndlessInputWaitsWithoutAWindowReturnAtOnce)
{
    // With no window no input can arrive, so a wait without a limit would never return; it has to
    // notice this and give PIQ_NONE.
    PIQ_free_window();
    auto start = Clock::now();
    EXPECT_EQ(PIQ_wait_keyboard(nullptr, nullptr, nullptr), PIQ_NONE);
    EXPECT_EQ(PIQ_wait_mouse(nullptr, nullptr), PIQ_NONE);
    EXPECT_EQ(PIQ_wait_keyboard_or_mouse(nullptr, nullptr, nullptr, nullptr, nullptr), PIQ_NONE);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
}

}  // namespace
