// activity_dashboard: the counts of key presses, motions and clicks, the
// coordinates at the pointer, the texts of the two input boxes, and the
// focus of a box that keeps the events from the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.hpp"
#include "pointer_moves.hpp"
#include "reference_picture.hpp"

namespace {

const char* const title = "medium - 4 events";

const char* const notice =
    "Lorsque vous cliquez sur une boîte de saisie,\nles évènements concernant le clavier et la souris\n"
    "ne sont plus transmis à l'utilisateur.";

struct Shown {
    int keys = 0, clicks = 0, motions = 0;
    int x = 0, y = 0;
    std::string left, right;
};

// The window as the program draws it, the boxes without the focus.
harness::Image screen(const Shown& s)
{
    std::string keys = "Nombre de fois que l'on a appuyé sur une touche : " + std::to_string(s.keys);
    std::string motions = "Nombre de fois que la souris a bougé : " + std::to_string(s.motions);
    std::string clicks = "Nombre de click de souris : " + std::to_string(s.clicks);
    std::string where = "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")";
    return reference::draw(640, 460, [&] {
        PIQ_Color blue = PIQ_rgba(0, 0, 255, 255);
        PIQ_Input_box one = PIQ_create_input_box(10, 100, 200, 30, blue, reference::green(),
                                                 reference::black(), " Saisie 1 : ");
        PIQ_Input_box two = PIQ_create_input_box(220, 100, 200, 30, blue, reference::green(),
                                                 reference::black(), " Saisie 2 : ");
        PIQ_draw_all_input_boxes();
        PIQ_draw_adapted_text_box(10, 160, notice, 5, reference::red(), reference::green(),
                                  reference::black(), PIQ_TEXT_LEFT);
        PIQ_draw_text(10, 40, keys.c_str(), reference::green());
        PIQ_draw_text(10, 60, motions.c_str(), reference::green());
        PIQ_draw_text(10, 80, clicks.c_str(), reference::green());
        PIQ_draw_text(s.x, s.y, where.c_str(), reference::green());
        PIQ_draw_text(10, 140, s.left.c_str(), reference::green());
        PIQ_draw_text(220, 140, s.right.c_str(), reference::green());
        PIQ_free_input_box(one);
        PIQ_free_input_box(two);
    });
}

// Everything but the two input boxes (whose look while they have the focus
// is theirs).
const std::vector<reference::Rect> around_the_boxes = {
    {0, 0, 640, 100}, {0, 100, 10, 30}, {210, 100, 10, 30}, {420, 100, 220, 30}, {0, 130, 640, 330}};

// The program started with the pointer off its window.
struct Started : pointer::StartedAway {
    Started() : StartedAway("activity_dashboard", {title, "4 events", 640, 460}) {}
};

TEST(ActivityDashboard, CountsKeyPressesMotionsAndClicks)
{
    Started started;
    harness::Program& p = *started.program;
    Shown s;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));

    // A motion counts once, and moves the coordinates.
    p.move(500, 400);
    s.motions = 1, s.x = 500, s.y = 400;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));
    // A key press and its release count once.
    p.key_down("a");
    s.keys = 1;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));
    p.key_up("a");
    EXPECT_TRUE(reference::still_picture(p, screen(s)));
    // A click counts once, whichever the button, and moves nothing.
    for (int button : {1, 3, 2}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        p.button_down(button);
        ++s.clicks;
        ASSERT_TRUE(reference::wait_picture(p, screen(s)));
        p.button_up(button);
        EXPECT_TRUE(reference::still_picture(p, screen(s), 0.1));
    }
    // Several events of each kind, the pointer's text over the counts.
    p.type("xyz");
    p.move(450, 300);
    p.click(200, 60);
    s.keys += 3, s.motions += 2, s.clicks += 1, s.x = 200, s.y = 60;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(ActivityDashboard, AFocusedInputBoxStopsTheCountsUntilItsTextIsValidated)
{
    Started started;
    harness::Program& p = *started.program;
    Shown s;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));

    // The move into box 1 is the program's; the click that gives the box
    // the focus, and all that follows until Return, are the box's.
    p.move(100, 125);
    s.motions = 1, s.x = 100, s.y = 125;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));
    p.button_down(1);
    p.button_up(1);
    p.type("salut");
    p.move(500, 300);
    p.click(150, 110, 3);  // a click in the box keeps its focus
    p.move(100, 125);
    p.tap("BackSpace");
    p.type("t");
    EXPECT_TRUE(reference::still_picture(p, screen(s), around_the_boxes));
    p.tap("Return");
    s.left = "salut";
    ASSERT_TRUE(reference::wait_picture(p, screen(s), around_the_boxes));

    // The box has given the focus up: events count again.
    p.move(600, 420);
    p.tap("b");
    s.motions += 1, s.keys += 1, s.x = 600, s.y = 420;
    ASSERT_TRUE(reference::wait_picture(p, screen(s)));

    // A second entry in box 1 replaces the first; box 2 is independent.
    const struct {
        int box_x;
        const char* typed;
        const char* left;
        const char* right;
    } entries[] = {{100, "encore", "encore", ""}, {300, "deux", "encore", "deux"}, {350, "trois", "encore", "trois"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        p.move(e.box_x, 125);
        s.motions += 1, s.x = e.box_x, s.y = 125;
        p.button_down(1);
        p.button_up(1);
        p.type(e.typed);
        p.tap("Return");
        s.left = e.left, s.right = e.right;
        ASSERT_TRUE(reference::wait_picture(p, screen(s)));
    }

    // Escape gives the focus up without validating: the texts stay.
    p.move(300, 125);
    s.motions += 1, s.x = 300;
    p.button_down(1);
    p.button_up(1);
    p.type("rien");
    p.tap("Escape");
    EXPECT_TRUE(reference::still_picture(p, screen(s), around_the_boxes));
    p.tap("c");
    s.keys += 1;
    ASSERT_TRUE(reference::wait_picture(p, screen(s), around_the_boxes));

    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

}  // namespace
