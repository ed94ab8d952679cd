// The event queue, the window close, device state.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "pushed_events.hpp"

namespace {

// Every out-parameter of PIQ_get_event, started at values no event writes.
struct Outputs {
    PIQ_Keyboard_button key = static_cast<PIQ_Keyboard_button>(-1);
    PIQ_Keyboard_modifier mod = static_cast<PIQ_Keyboard_modifier>(-1);
    int unicode = -1;
    char* text = nullptr;
    // The start value is a non-null address, so that a null written by mistake would show up too;
    // it is only compared, never followed.
    PIQ_Input_box box = reinterpret_cast<PIQ_Input_box>(1);
    int x = -1, y = -1;
    PIQ_Mouse_button button = static_cast<PIQ_Mouse_button>(-1);
    PIQ_Button_state state = static_cast<PIQ_Button_state>(-1);

    // Passes the address of every field, so that one call shows both what was written and what was
    // left alone. Nothing is reset between calls: a second get() on the same object still holds
    // the values of the first.
    PIQ_Event get()
    {
        return PIQ_get_event(&key, &mod, &unicode, &text, &box, &x, &y, &button, &state);
    }
};

// These must stay equal to the start values in Outputs: the tests compare a field with them to
// prove that it was not written.
constexpr auto unset_key = static_cast<PIQ_Keyboard_button>(-1);
constexpr auto unset_mod = static_cast<PIQ_Keyboard_modifier>(-1);
constexpr auto unset_button = static_cast<PIQ_Mouse_button>(-1);
constexpr auto unset_state = static_cast<PIQ_Button_state>(-1);

struct QueueCase {
    const char* name;
    // A callable and not an event already pushed: the seven rows are built together, and each
    // event must enter the queue only when its row is read.
    std::function<void()> push;
    PIQ_Event kind;
    Outputs expected;  // what must be written; the rest keeps its start value
};

// Starts from a fresh Outputs and lets the caller set only the fields the event must write. The
// others keep their start values, so comparing every field also catches an output written in
// excess: a motion row still demands a key of -1.
Outputs written(std::function<void(Outputs&)> set)
{
    Outputs o;
    set(o);
    return o;
}

using Queue = EventTest;

TEST_F(Queue, EachKindWritesItsOutputsAndNoOther)
{
    const QueueCase cases[] = {
        {"key press", [] { pushed::key(SDLK_a, true, 'A', KMOD_LSHIFT); }, PIQ_KEY,
         written([](Outputs& o) {
             o.key = PIQ_KEYBOARD_a;
             o.mod = PIQ_KEYBOARD_KMOD_LSHIFT;
             o.unicode = 'A';
             o.state = PIQ_PRESSED;
         })},
        {"key release", [] { pushed::key(SDLK_a, false, 0, KMOD_NUM); }, PIQ_KEY,
         written([](Outputs& o) {
             o.key = PIQ_KEYBOARD_a;
             o.mod = PIQ_KEYBOARD_KMOD_NUM;
             // A release must write 0 here, not leave the field alone: the start value is -1, so a
             // skipped write fails.
             o.unicode = 0;
             o.state = PIQ_RELEASED;
         })},
        {"accented letter", [] { pushed::key(static_cast<SDLKey>(233), true, 233); }, PIQ_KEY,
         written([](Outputs& o) {
             // SDL numbers its world keys from 160, so key symbol 233 is world key 73 (160 + 73).
             o.key = PIQ_KEYBOARD_WORLD_73;
             o.mod = PIQ_KEYBOARD_KMOD_NONE;
             o.unicode = 233;
             o.state = PIQ_PRESSED;
         })},
        {"motion", [] { pushed::motion(17, 23); }, PIQ_MOUSE_MOTION,
         written([](Outputs& o) {
             o.x = 17;
             o.y = 23;
         })},
        {"button press", [] { pushed::button(5, 6, true, SDL_BUTTON_RIGHT); }, PIQ_MOUSE_BUTTON,
         written([](Outputs& o) {
             o.x = 5;
             o.y = 6;
             o.button = PIQ_BUTTON_RIGHT;
             o.state = PIQ_PRESSED;
         })},
        {"button release", [] { pushed::button(300, 200, false, SDL_BUTTON_MIDDLE); },
         PIQ_MOUSE_BUTTON, written([](Outputs& o) {
             o.x = 300;
             o.y = 200;
             o.button = PIQ_BUTTON_MIDDLE;
             o.state = PIQ_RELEASED;
         })},
        {"wheel", [] { pushed::button(1, 2, true, SDL_BUTTON_WHEELDOWN); }, PIQ_MOUSE_BUTTON,
         written([](Outputs& o) {
             o.x = 1;
             o.y = 2;
             // SDL reports a turn of the wheel as a press of a mouse button, so it has a position
             // and a state like any click.
             o.button = PIQ_BUTTON_WHEEL_DOWN;
             o.state = PIQ_PRESSED;
         })},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.push();
        // A new object for each row: values left by the row before, such as x = 5, would otherwise
        // pass for writes of this one.
        Outputs got;
        EXPECT_EQ(got.get(), c.kind);
        EXPECT_EQ(got.key, c.expected.key);
        EXPECT_EQ(got.mod, c.expected.mod);
        EXPECT_EQ(got.unicode, c.expected.unicode);
        // No row pushes an input box answer, so no text may be handed out.
        EXPECT_EQ(got.text, nullptr);
        EXPECT_EQ(got.box, c.expected.box);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.button, c.expected.button);
        EXPECT_EQ(got.state, c.expected.state);
        // One event a call: the queue is empty again.
        EXPECT_EQ(got.get(), PIQ_NONE);
    }
}

TEST_F(Queue, IdleQueueReturnsAtOnceWritingNothing)
{
    Outputs got;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(got.get(), PIQ_NONE);
    // The limit tells a query that polls from one that waits for an event. The clock is read again
    // only after get() has returned.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(got.key, unset_key);
    EXPECT_EQ(got.x, -1);
    EXPECT_EQ(got.state, unset_state);
}

TEST_F(Queue, EventsComeOutInOrderAndNullOutputsAreAccepted)
{
    pushed::key(SDLK_q, true, 'q');
    pushed::motion(3, 4);
    pushed::button(3, 4, true);
    pushed::key(SDLK_q, false);
    EXPECT_EQ(next_kind(), PIQ_KEY);
    EXPECT_EQ(next_kind(), PIQ_MOUSE_MOTION);
    EXPECT_EQ(next_kind(), PIQ_MOUSE_BUTTON);
    // The fourth event is read with the state as its only output. The same key was pushed as a
    // press first, so PIQ_RELEASED also proves that the order was kept.
    PIQ_Button_state state = unset_state;
    EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &state),
              PIQ_KEY);
    EXPECT_EQ(state, PIQ_RELEASED);
    EXPECT_EQ(next_kind(), PIQ_NONE);
}

TEST_F(Queue, KeyReleasesOfAVideoModeChangeAreNotReported)
{
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_LSHIFT;
    // Scancode 0 marks a release that SDL makes itself when it resets the keyboard, as opposed to
    // a key that the user lets go.
    e.key.keysym.scancode = 0;
    // The push must succeed, or the PIQ_NONE below would prove nothing but an empty queue.
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    EXPECT_EQ(next_kind(), PIQ_NONE);
}

TEST_F(Queue, WithoutAWindowThereIsNothingToRead)
{
    // Pushed while the window still exists, so that an event is really pending when the window
    // goes. PIQ_NONE then means it was withheld.
    pushed::key(SDLK_a, true, 'a');
    PIQ_free_window();
    Outputs got;
    EXPECT_EQ(got.get(), PIQ_NONE);
    EXPECT_EQ(got.key, unset_key);
}

// SDL hands every event it makes to the library's filter before its own
// 127-event queue; the filter must keep them all, and the close.
TEST_F(Queue, AFloodOfEventsNeverHidesTheClose)
{
    // The reference counts the calls of the exit function. With such a function registered a close
    // does not end the test program.
    int& exits = keep_running();
    SDL_EventFilter filter = SDL_GetEventFilter();
    ASSERT_NE(filter, nullptr);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    for (int i = 0; i < 500; ++i) {
        // x carries the number of the motion, so that the read below can tell which one comes out
        // first.
        e.motion.x = static_cast<Uint16>(i);
        // A filter that returns 0 tells SDL not to queue the event itself: the library has taken
        // charge of it.
        EXPECT_EQ(filter(&e), 0);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(filter(&quit), 0);
    // SDL's own queue was never used: it has room for a pushed event.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);

    int x = -1;
    EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, &x, nullptr, nullptr,
                            nullptr),
              PIQ_MOUSE_MOTION);
    // The close came in last, behind 500 motions, yet the first query already acts on it.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(x, 0);
    // 500 motions less the one just read. A close stored among them would make it 500.
    EXPECT_EQ(piq::events::queue().size(), 499u);
}

TEST_F(Queue, AFullQueueDropsTheOldestInputButKeepsAnswers)
{
    keep_running();
    piq::events::Event answer;
    answer.kind = PIQ_INPUT_BOX;
    answer.text = "gardé";
    // Pushed first, the answer is the oldest entry: a queue that dropped by age alone would lose
    // it before any motion.
    piq::events::push(answer);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    const int total = static_cast<int>(piq::events::max_events) + 1000;
    for (int i = 0; i < total; ++i) {
        e.motion.x = static_cast<Uint16>(i);
        // Goes straight into the library's queue, so SDL's smaller one sets no limit here.
        piq::events::take(e);
    }
    ASSERT_EQ(piq::events::queue().size(), piq::events::max_events);

    char* text = nullptr;
    EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, &text, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              PIQ_INPUT_BOX);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "gardé");
    // The text handed out belongs to the caller, who releases it with free.
    std::free(text);
    // The oldest motions went; the newest are all there, in order.
    int x = -1;
    EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, &x, nullptr, nullptr,
                            nullptr),
              PIQ_MOUSE_MOTION);
    // The answer holds one place, which leaves max_events - 1 for motions. Of the max_events +
    // 1000 taken, numbers 0 to 1000 were dropped, so the first one left is 1001, which is total -
    // max_events + 1.
    EXPECT_EQ(x, total - static_cast<int>(piq::events::max_events) + 1);
}

using Close = EventTest;

TEST_F(Close, CallsTheExitFunctionOnceAndTheWindowStaysUsable)
{
    int& exits = keep_running();
    pushed::close();
    // Refreshing the window is enough to have the close noticed; no event need be read.
    PIQ_actualise_window();
    EXPECT_EQ(exits, 1);
    pushed::close();
    // The second close is swallowed: it is neither reported as an event nor counted as another
    // exit.
    EXPECT_EQ(next_kind(), PIQ_NONE);
    EXPECT_EQ(exits, 1);

    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    PIQ_draw_filled_rectangle(0, 0, 10, 10, PIQ_COLOR_RED);
    EXPECT_EQ(rgb(5, 5), 0xFF0000u);
    pushed::key(SDLK_b, true, 'b');
    EXPECT_EQ(next_kind(), PIQ_KEY);
}

TEST_F(Close, InputEventsBeforeTheCloseStayQueued)
{
    int& exits = keep_running();
    pushed::key(SDLK_a, true, 'a');
    pushed::close();
    pushed::motion(1, 1);
    // Reading the key also handles the close queued behind it, and the motion after the close is
    // still delivered by the next read.
    EXPECT_EQ(next_kind(), PIQ_KEY);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(next_kind(), PIQ_MOUSE_MOTION);
}

TEST_F(Close, RegisteringAgainGivesTheNewFunctionItsOwnCall)
{
    int& first = keep_running();
    pushed::close();
    PIQ_actualise_window();
    EXPECT_EQ(first, 1);
    int second = 0;
    // Registering allows one more call, even of the same function. The pointer given here is what
    // the function counts in, so the first counter must stay at 1.
    PIQ_execute_at_exit(count_exit, &second);
    pushed::close();
    PIQ_actualise_window();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

using CloseDeathTest = EventTest;

// Without an exit function a close ends the program with status 0, from
// within whatever the program was doing, even with events waiting unread.
TEST_F(CloseDeathTest, EndsTheProgramWithStatusZero)
{
    // In this style the child process runs the test program anew instead of going on from a fork,
    // so it does not inherit this process's SDL state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"key wait", [] { PIQ_wait_keyboard(nullptr, nullptr, nullptr); }},
        {"click wait", [] { PIQ_wait_mouse(nullptr, nullptr); }},
        {"time wait", [] { PIQ_wait_seconds(30); }},
        {"event query", [] { next_kind(); }},
        {"device state", [] { PIQ_get_mouse_position(nullptr, nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The two statuses tell the outcomes apart: 0 when the close ended the program inside the
        // call, 3 when the call returned. The window is made inside the statement, so it belongs
        // to the child.
        EXPECT_EXIT(
            {
                PIQ_create_window("test", "test", 64, 48);
                for (int i = 0; i < 100; ++i) pushed::motion(i, i);
                pushed::close();
                call();
                std::_Exit(3);  // not reached when the close ends the program
            },
            ::testing::ExitedWithCode(0), "");
    }
}

using DeviceState = EventTest;

TEST_F(DeviceState, PointerPositionIsFreshWithoutReadingEvents)
{
    SDL_WarpMouse(40, 30);
    int x = -1, y = -1;
    PIQ_get_mouse_position(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    // A second move rules out a position that was remembered from the first call.
    SDL_WarpMouse(200, 100);
    PIQ_get_mouse_position(&x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    // Either pointer may be null, or both; coming back from the calls is the whole check.
    PIQ_get_mouse_position(nullptr, &y);
    PIQ_get_mouse_position(nullptr, nullptr);
}

TEST_F(DeviceState, UnknownKeysAndButtonsReadReleased)
{
    // The last two values lie outside any key table, one on each side, so they must be turned away
    // before they serve as an index. No key is down, so the valid ones read released as well.
    const PIQ_Keyboard_button keys[] = {PIQ_KEYBOARD_a, PIQ_KEYBOARD_LAST,
                                        static_cast<PIQ_Keyboard_button>(-1),
                                        static_cast<PIQ_Keyboard_button>(100000)};
    for (PIQ_Keyboard_button k : keys) EXPECT_EQ(PIQ_get_keyboard_state(k), PIQ_RELEASED) << k;
    // SDL's button mask shifts 1 by the button number less one. For 0, -3 and 99 that would be
    // shifts by -1, -4 and 98, which are undefined for an int, so such numbers must be stopped
    // earlier.
    const PIQ_Mouse_button buttons[] = {PIQ_BUTTON_LEFT, static_cast<PIQ_Mouse_button>(0),
                                        static_cast<PIQ_Mouse_button>(-3),
                                        static_cast<PIQ_Mouse_button>(99)};
    for (PIQ_Mouse_button b : buttons) EXPECT_EQ(PIQ_get_mouse_button_state(b), PIQ_RELEASED) << b;
}

TEST_F(DeviceState, KeyStateFollowsTheKeyboard)
{
    // The dummy driver has no keyboard; SDL's own key table stands for it.
    Uint8* keys = SDL_GetKeyState(nullptr);
    keys[SDLK_z] = 1;
    EXPECT_EQ(PIQ_get_keyboard_state(PIQ_KEYBOARD_z), PIQ_PRESSED);
    // The table is SDL's own and outlives this block, so the key must be put back up.
    keys[SDLK_z] = 0;
    EXPECT_EQ(PIQ_get_keyboard_state(PIQ_KEYBOARD_z), PIQ_RELEASED);
}

TEST_F(DeviceState, ReadsReleasedAndOriginWithoutAWindow)
{
    PIQ_free_window();
    int x = -1, y = -1;
    PIQ_get_mouse_position(&x, &y);
    // Zeros must be written here, since both start at -1. PIQ_get_event differs: without a window
    // it leaves its outputs untouched.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(PIQ_get_keyboard_state(PIQ_KEYBOARD_a), PIQ_RELEASED);
    EXPECT_EQ(PIQ_get_mouse_button_state(PIQ_BUTTON_LEFT), PIQ_RELEASED);
}

}  // namespace
