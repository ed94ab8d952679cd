// Input boxes: focus, editing, answers, drawing, and the blocking box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pushed_events.hpp"

namespace {

constexpr PIQ_Color border = 0xFF0000FF, ink = 0x00FF00FF, paper = 0x000080FF;
constexpr uint32_t border_rgb = 0xFF0000, ink_rgb = 0x00FF00, paper_rgb = 0x000080;

class InputBox : public EventTest {
protected:
    void TearDown() override
    {
        PIQ_free_input_box(first);
        PIQ_free_input_box(second);
        EventTest::TearDown();
    }

    // Two boxes side by side: (10, 10) and (170, 10), each 140 x 30.
    void make_boxes()
    {
        first = PIQ_create_input_box(10, 10, 140, 30, border, ink, paper, "A : ");
        second = PIQ_create_input_box(170, 10, 140, 30, border, ink, paper, "B : ");
    }

    // Types a text of Latin-1 letters, as X delivers them: sym = the Latin-1
    // code, unicode = the character.
    static void type(const std::u16string& text)
    {
        for (char16_t c : text) {
            SDLKey sym = c < 256 ? static_cast<SDLKey>(c) : SDLK_UNKNOWN;
            pushed::tap(sym, c);
        }
    }

    // The next event must be an answer; returns its text (and frees it).
    static std::string answer(PIQ_Input_box* from = nullptr)
    {
        char* text = nullptr;
        PIQ_Input_box box = nullptr;
        EXPECT_EQ(PIQ_get_event(nullptr, nullptr, nullptr, &text, &box, nullptr, nullptr, nullptr,
                                nullptr),
                  PIQ_INPUT_BOX);
        if (from) *from = box;
        std::string s = text ? text : "<no text>";
        std::free(text);
        return s;
    }

    PIQ_Input_box first = nullptr, second = nullptr;
};

TEST_F(InputBox, AClickGivesTheFocusAndReturnDeliversTheTypedText)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"Bonjour é");
    pushed::tap(SDLK_RETURN, 13);
    PIQ_Input_box from = nullptr;
    EXPECT_EQ(answer(&from), "Bonjour é");
    EXPECT_EQ(from, first);
    // Nothing of the click, the typing or Return reached the program.
    EXPECT_EQ(next_kind(), PIQ_NONE);
}

TEST_F(InputBox, BackspaceRemovesWholeCharacters)
{
    make_boxes();
    const struct {
        std::u16string typed;
        int backspaces;
        const char* left;
    } cases[] = {
        {u"café", 1, "caf"},
        {u"aé", 1, "a"},
        {u"œuf", 2, "œ"},
        {u"€", 1, ""},
        {u"ab", 5, ""},  // more than there is: nothing breaks
    };
    for (const auto& c : cases) {
        pushed::click(20, 20);
        type(c.typed);
        for (int i = 0; i < c.backspaces; ++i) pushed::tap(SDLK_BACKSPACE, 8);
        pushed::tap(SDLK_KP_ENTER, 13);
        EXPECT_EQ(answer(), c.left);
    }
}

TEST_F(InputBox, ControlKeysInsertNothing)
{
    make_boxes();
    pushed::click(20, 20);
    pushed::tap(SDLK_a, 'a');
    pushed::tap(SDLK_TAB, 9);
    pushed::tap(SDLK_LSHIFT, 0);
    pushed::tap(SDLK_LEFT, 0);
    pushed::tap(SDLK_DELETE, 127);
    pushed::tap(SDLK_UNKNOWN, 0x85);    // a C1 control
    pushed::tap(SDLK_UNKNOWN, 0xD83D);  // half of a UTF-16 pair
    pushed::tap(SDLK_b, 'b');
    pushed::tap(SDLK_RETURN, 13);
    EXPECT_EQ(answer(), "ab");
}

TEST_F(InputBox, ReturnEmptiesTheBoxAndGivesTheFocusUp)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"un");
    pushed::tap(SDLK_RETURN, 13);
    pushed::key(SDLK_x, true, 'x');
    EXPECT_EQ(answer(), "un");
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    EXPECT_EQ(PIQ_get_event(&key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr),
              PIQ_KEY);
    EXPECT_EQ(key, PIQ_KEYBOARD_x);
    // A second entry starts empty.
    pushed::click(20, 20);
    type(u"deux");
    pushed::tap(SDLK_RETURN, 13);
    EXPECT_EQ(answer(), "deux");
}

TEST_F(InputBox, AClickElsewhereMovesOrDropsTheFocus)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"gauche");
    pushed::click(200, 20);  // into the second box
    type(u"droite");
    pushed::tap(SDLK_RETURN, 13);
    PIQ_Input_box from = nullptr;
    EXPECT_EQ(answer(&from), "droite");
    EXPECT_EQ(from, second);

    // Outside every box: the focus goes, the click and its release are the
    // box's; what follows is the program's again.
    pushed::click(20, 20);
    pushed::click(100, 150);
    pushed::tap(SDLK_y, 'y');
    EXPECT_EQ(next_kind(), PIQ_KEY);
    EXPECT_EQ(next_kind(), PIQ_KEY);
    EXPECT_EQ(next_kind(), PIQ_NONE);

    // The first box kept its text through all that.
    pushed::click(20, 20);
    pushed::tap(SDLK_RETURN, 13);
    EXPECT_EQ(answer(&from), "gauche");
    EXPECT_EQ(from, first);
}

TEST_F(InputBox, EscapeGivesTheFocusUpAndKeepsTheText)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"gardé");
    pushed::tap(SDLK_ESCAPE, 27);
    pushed::motion(50, 50);
    EXPECT_EQ(next_kind(), PIQ_MOUSE_MOTION);
    pushed::click(20, 20);
    pushed::tap(SDLK_RETURN, 13);
    EXPECT_EQ(answer(), "gardé");
}

TEST_F(InputBox, WhileFocusedNoWaitSeesKeysOrClicks)
{
    keep_running();
    make_boxes();
    pushed::click(20, 20);
    pushed::tap(SDLK_a, 'a');
    pushed::click(25, 25);
    pushed::close();
    EXPECT_EQ(PIQ_wait_keyboard_or_mouse(nullptr, nullptr, nullptr, nullptr, nullptr), PIQ_NONE);
    pushed::tap(SDLK_RETURN, 13);
    EXPECT_EQ(answer(), "a");
}

TEST_F(InputBox, AReleaseGoesWhereItsPressWent)
{
    make_boxes();
    pushed::key(SDLK_RETURN, true, 13);  // pressed before any box has the focus
    pushed::button(20, 20, true);        // this press gives the focus...
    pushed::key(SDLK_RETURN, false);     // ...so this release is the program's
    type(u"z");
    pushed::key(SDLK_RETURN, true, 13);
    pushed::button(20, 20, false);  // the box's, though the box gave the focus up
    pushed::key(SDLK_RETURN, false);
    PIQ_Button_state state = PIQ_RELEASED;
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    EXPECT_EQ(PIQ_get_event(&key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &state),
              PIQ_KEY);
    EXPECT_EQ(state, PIQ_PRESSED);
    EXPECT_EQ(PIQ_get_event(&key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &state),
              PIQ_KEY);
    EXPECT_EQ(state, PIQ_RELEASED);
    EXPECT_EQ(key, PIQ_KEYBOARD_RETURN);
    EXPECT_EQ(answer(), "z");
    EXPECT_EQ(next_kind(), PIQ_NONE);
}

TEST_F(InputBox, FreeingABoxDropsItsFocusAndItsAnswers)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"perdu");
    pushed::tap(SDLK_RETURN, 13);
    pushed::click(200, 20);
    PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The answer of the first box was read; the second has the focus now.
    PIQ_free_input_box(second);
    second = nullptr;
    pushed::tap(SDLK_k, 'k');
    EXPECT_EQ(next_kind(), PIQ_KEY);  // no box has the focus any more

    pushed::click(20, 20);
    type(u"x");
    pushed::tap(SDLK_RETURN, 13);
    PIQ_actualise_window();  // the answer is queued
    PIQ_free_input_box(first);
    first = nullptr;
    EXPECT_EQ(next_kind(), PIQ_KEY);  // the release of k
    EXPECT_EQ(next_kind(), PIQ_NONE);
    PIQ_free_input_box(nullptr);
}

TEST_F(InputBox, TextIsBoundedTo1024Bytes)
{
    make_boxes();
    pushed::click(20, 20);
    std::string expected;
    for (int round = 0; round < 12; ++round) {
        // SDL's queue holds 127 events: hand them over in batches.
        for (int i = 0; i < 50; ++i) pushed::tap(static_cast<SDLKey>(233), 233);
        PIQ_actualise_window();
    }
    pushed::tap(SDLK_RETURN, 13);
    std::string got = answer();
    for (int i = 0; i < 512; ++i) expected += "é";
    EXPECT_EQ(got, expected);
}

TEST_F(InputBox, IsDrawnWithBorderBackgroundPromptAndCaretWhenFocused)
{
    make_boxes();
    PIQ_draw_all_input_boxes();
    EXPECT_EQ(rgb(10, 10), border_rgb);
    EXPECT_EQ(rgb(149, 39), border_rgb);
    EXPECT_EQ(rgb(12, 12), paper_rgb);
    EXPECT_EQ(rgb(150, 25), 0u);  // nothing outside
    int inked = 0;
    for (int y = 11; y < 39; ++y)
        for (int x = 11; x < 149; ++x) inked += rgb(x, y) != paper_rgb;
    EXPECT_GT(inked, 20);  // the prompt

    // Focused: a caret, a full-height column of ink, right after the prompt.
    pushed::click(20, 20);
    PIQ_actualise_window();
    PIQ_draw_all_input_boxes();
    int caret_columns = 0, caret_x = -1;
    for (int x = 11; x < 149; ++x) {
        int n = 0;
        for (int y = 11; y < 39; ++y) n += rgb(x, y) == ink_rgb;
        if (n >= 12) {
            ++caret_columns;
            caret_x = x;
        }
    }
    EXPECT_EQ(caret_columns, 1);
    int prompt_w = 0;
    PIQ_get_size_of_text("A : ", &prompt_w, nullptr);
    EXPECT_NEAR(caret_x, 10 + 4 + prompt_w, 1);
    // The second box, not focused, has none.
    for (int x = 171; x < 309; ++x) {
        int n = 0;
        for (int y = 11; y < 39; ++y) n += rgb(x, y) == ink_rgb;
        EXPECT_LT(n, 12) << x;
    }
}

TEST_F(InputBox, ALongTextSlidesSoThatItsEndStaysVisible)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"abcdefghijklmnopqrstuvwxyz0123456789");
    PIQ_actualise_window();
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_COLOR_BLACK);
    PIQ_draw_all_input_boxes();
    // Nothing drawn outside the box.
    for (int x = 0; x < 170; ++x) {
        EXPECT_EQ(rgb(x, 5), 0u) << x;
        EXPECT_EQ(rgb(x, 45), 0u) << x;
    }
    EXPECT_EQ(rgb(5, 25), 0u);
    EXPECT_EQ(rgb(150, 25), 0u);
    // The caret stands near the right border, within it.
    int caret_x = -1;
    for (int x = 11; x < 149; ++x) {
        int n = 0;
        for (int y = 11; y < 39; ++y) n += rgb(x, y) == ink_rgb;
        if (n >= 12) caret_x = x;
    }
    EXPECT_GE(caret_x, 140);
    EXPECT_LE(caret_x, 148);
    EXPECT_EQ(rgb(149, 25), border_rgb);
    // The prompt keeps its place: its pixels equal those of the empty box.
    std::vector<uint32_t> prompt_now;
    int prompt_w = 0;
    PIQ_get_size_of_text("A : ", &prompt_w, nullptr);
    for (int y = 11; y < 39; ++y)
        for (int x = 14; x < 14 + prompt_w; ++x) prompt_now.push_back(rgb(x, y));
    pushed::tap(SDLK_ESCAPE, 27);
    PIQ_Input_box fresh = PIQ_create_input_box(10, 10, 140, 30, border, ink, paper, "A : ");
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_COLOR_BLACK);
    PIQ_actualise_window();
    PIQ_free_input_box(first);
    first = fresh;
    PIQ_draw_all_input_boxes();
    std::vector<uint32_t> prompt_alone;
    for (int y = 11; y < 39; ++y)
        for (int x = 14; x < 14 + prompt_w; ++x) prompt_alone.push_back(rgb(x, y));
    EXPECT_EQ(prompt_now, prompt_alone);
}

using WaitInputBox = InputBox;

TEST_F(WaitInputBox, ReturnsTheTypedTextAndRestoresWhatTheBoxCovered)
{
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_COLOR_BLUE);
    PIQ_draw_filled_rectangle(40, 40, 20, 20, PIQ_COLOR_YELLOW);
    // Typed ahead: clicks, motions and Escape do not end the box.
    pushed::click(300, 200);
    type(u"déjà");
    pushed::motion(5, 5);
    pushed::tap(SDLK_ESCAPE, 27);
    pushed::tap(SDLK_BACKSPACE, 8);
    type(u"à vu");
    pushed::tap(SDLK_RETURN, 13);
    char* text = nullptr;
    PIQ_wait_input_box(30, 30, 200, 90, border, ink, paper, "message : ", &text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "déjà vu");
    std::free(text);
    EXPECT_EQ(rgb(30, 30), 0x0000FFu);
    EXPECT_EQ(rgb(45, 45), 0xFFFF00u);
    EXPECT_EQ(rgb(229, 119), 0x0000FFu);
    // Nothing of it reached the program, not even Return's release.
    EXPECT_EQ(next_kind(), PIQ_NONE);
}

TEST_F(WaitInputBox, TakesTheFocusFromAnotherBoxAndGivesItToNone)
{
    make_boxes();
    pushed::click(20, 20);
    type(u"b");
    PIQ_actualise_window();
    type(u"ok");
    pushed::tap(SDLK_RETURN, 13);
    char* text = nullptr;
    PIQ_wait_input_box(0, 100, 200, 30, border, ink, paper, "", &text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ok");
    std::free(text);
    pushed::tap(SDLK_m, 'm');
    EXPECT_EQ(next_kind(), PIQ_KEY);
}

TEST_F(WaitInputBox, AcceptsANullTextAndAnEmptyAnswer)
{
    pushed::tap(SDLK_RETURN, 13);
    PIQ_wait_input_box(10, 10, 100, 30, border, ink, paper, nullptr, nullptr);
    pushed::tap(SDLK_RETURN, 13);
    char* text = nullptr;
    PIQ_wait_input_box(-50, -50, 100, 30, border, ink, paper, "x", &text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    std::free(text);
}

TEST_F(WaitInputBox, ACloseWithAnExitFunctionEndsItWithWhatWasTyped)
{
    int& exits = keep_running();
    type(u"mi");
    pushed::close();
    char* text = nullptr;
    PIQ_wait_input_box(10, 10, 100, 30, border, ink, paper, "", &text);
    EXPECT_EQ(exits, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "mi");
    std::free(text);
}

TEST_F(WaitInputBox, WithoutAWindowGivesAnEmptyText)
{
    PIQ_free_window();
    char* text = nullptr;
    PIQ_wait_input_box(10, 10, 100, 30, border, ink, paper, "", &text);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    std::free(text);
}

}  // namespace
