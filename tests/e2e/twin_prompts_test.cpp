// twin_prompts: two input boxes, the last text validated in each shown
// under it, and "quit" in the right-hand box as the only way out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "medium - 3 - input box events";

// The whole window with both boxes empty and without the focus.
harness::Image first_screen()
{
    return reference::draw(640, 460, [] {
        PIQ_Input_box one = PIQ_create_input_box(10, 100, 200, 30, reference::green(), reference::green(),
                                                 reference::black(), "Saisie 1 : ");
        PIQ_Input_box two = PIQ_create_input_box(220, 100, 200, 30, reference::green(), reference::green(),
                                                 reference::black(), "Saisie 2 : ");
        PIQ_draw_adapted_text_box(10, 10,
                                  "Voici un programme qui permet de gérer deux zones de texte simultanément.\n"
                                  "Pour quitter, il suffit d'écrire \"quit\" dans la zone de texte de droite.",
                                  9, reference::black(), reference::green(), reference::black(),
                                  PIQ_TEXT_CENTER);
        PIQ_draw_all_input_boxes();
        PIQ_free_input_box(one);
        PIQ_free_input_box(two);
    });
}

// Under the boxes: the two last validated texts.
const std::vector<reference::Rect> under_the_boxes = {{0, 131, 640, 329}};

harness::Image texts(const std::string& left, const std::string& right)
{
    return reference::draw(640, 460, [&] {
        PIQ_draw_text(10, 150, left.c_str(), reference::green());
        PIQ_draw_text(220, 150, right.c_str(), reference::green());
    });
}

// Types a text into a box (1: left, 2: right) and validates it with Return.
void enter(harness::Program& p, int box, const std::string& text)
{
    p.click(box == 1 ? 100 : 310, 115);
    p.type(text);
    p.tap("Return");
}

TEST(TwinPrompts, ShowsTheLastTextOfEachBoxAndEndsOnQuitInTheRightOne)
{
    harness::Started started("twin_prompts", {title, "input box events", 640, 460});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, first_screen()));

    // Each entry replaces the text of its own box only; none of these is
    // exactly "quit" in the right-hand box.
    struct Entry {
        int box;
        const char* text;
        const char* left;
        const char* right;
    };
    const Entry entries[] = {
        {1, "bonjour", "bonjour", ""},
        {2, "quit ", "bonjour", "quit "},
        {2, "Quit", "bonjour", "Quit"},
        {2, "quitter", "bonjour", "quitter"},
        {2, " quit", "bonjour", " quit"},
        {1, "quit", "quit", " quit"},  // in the left-hand box it ends nothing
        {2, "", "quit", ""},
        {1, "été", "été", ""},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << "\"" << e.text << "\" in box " << e.box);
        enter(p, e.box, e.text);
        ASSERT_TRUE(reference::wait_picture(p, texts(e.left, e.right), under_the_boxes));
        EXPECT_TRUE(p.running());
    }

    enter(p, 2, "quit");
    double gone = window::gone_after(p, std::chrono::steady_clock::now());
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r);
}

TEST(TwinPrompts, QuitTypedButNotValidatedEndsNothing)
{
    harness::Started started("twin_prompts", {title, "input box events", 640, 460});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, first_screen()));
    p.click(310, 115);
    p.type("quit");
    // Escape gives the focus up without validating; so does a click elsewhere.
    p.tap("Escape");
    p.click(500, 300);
    EXPECT_TRUE(reference::still_picture(p, texts("", ""), under_the_boxes, 0.5));
    EXPECT_TRUE(p.running());
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

}  // namespace
