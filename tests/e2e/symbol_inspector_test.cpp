// symbol_inspector: the report of each key press, on standard output and on
// screen, keys without a character, ignored clicks, and the close that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "beginner - 10 - Le code des touches du clavier";

const char* const instructions =
    "Appuyez sur une touche pour connaître :\n    - son code,\n    - son mode,\n"
    "    - son code unicode,\n    - le caractère qui lui est associé.";

// The report of one key press, made of the library's own texts for the key,
// the modifiers and the character.
std::string report(PIQ_Keyboard_button sym, int mod, int unicode)
{
    char* mod_text = PIQ_convert_keyboard_mod_to_string(static_cast<PIQ_Keyboard_modifier>(mod));
    char* character = PIQ_convert_unicode_to_string(unicode);
    std::string r = std::string("Information sur la touche:\n-------------------------\n") +
                    "Sym : " + PIQ_convert_keyboard_button_to_string(sym) + " \n" +
                    "Mod : " + mod_text + " \n" + "Unicode : " + std::to_string(unicode) + " \n" +
                    "Caractère : " + character + " \n\n";
    std::free(character);
    std::free(mod_text);
    return r;
}

// The window: the instructions, and the last report under them.
harness::Image screen(const std::string& last_report)
{
    return reference::draw(640, 480, [&] {
        PIQ_draw_adapted_text_box(10, 50, instructions, 3, reference::black(), reference::green(),
                                  reference::black(), PIQ_TEXT_LEFT);
        if (!last_report.empty())
            PIQ_draw_adapted_text_box(10, 160, last_report.c_str(), 6, reference::black(),
                                      reference::green(), reference::black(), PIQ_TEXT_LEFT);
    });
}

TEST(SymbolInspector, TheReportIsTheTemplateFilledWithTheLibrarysTexts)
{
    // The reports below are built from the library's texts; here is one in
    // full, so that the template itself is checked too.
    EXPECT_EQ(report(PIQ_KEYBOARD_a, PIQ_KEYBOARD_KMOD_NONE, 97),
              "Information sur la touche:\n"
              "-------------------------\n"
              "Sym : PIQ_KEYBOARD_a \n"
              "Mod : PIQ_KEYBOARD_KMOD_NONE \n"
              "Unicode : 97 \n"
              "Caractère : a \n"
              "\n");
}

// A gesture and the reports it must give, in order.
struct Gesture {
    const char* label;
    std::vector<std::pair<bool, const char*>> keys;  // (down?, X keysym)
    struct Expected {
        PIQ_Keyboard_button sym;
        int mod;
        int unicode;
    };
    std::vector<Expected> reports;
};

TEST(SymbolInspector, ReportsEveryKeyPressOnScreenAndOnStandardOutput)
{
    const std::vector<Gesture> gestures = {
        {"a letter", {{true, "a"}, {false, "a"}}, {{PIQ_KEYBOARD_a, PIQ_KEYBOARD_KMOD_NONE, 97}}},
        {"a digit", {{true, "7"}, {false, "7"}}, {{PIQ_KEYBOARD_7, PIQ_KEYBOARD_KMOD_NONE, 55}}},
        // The shift key is a key press of its own, without a character;
        // the modifiers of a press are those held before it.
        {"shift, then a capital",
         {{true, "Shift_L"}, {true, "a"}, {false, "a"}, {false, "Shift_L"}},
         {{PIQ_KEYBOARD_LSHIFT, PIQ_KEYBOARD_KMOD_NONE, 0},
          {PIQ_KEYBOARD_a, PIQ_KEYBOARD_KMOD_LSHIFT, 65}}},
        // Two modifiers at once; control turns the letter into a control
        // character (code 1), a character without a glyph.
        {"control and shift, then a letter",
         {{true, "Control_L"}, {true, "Shift_L"}, {true, "a"},
          {false, "a"}, {false, "Shift_L"}, {false, "Control_L"}},
         {{PIQ_KEYBOARD_LCTRL, PIQ_KEYBOARD_KMOD_NONE, 0},
          {PIQ_KEYBOARD_LSHIFT, PIQ_KEYBOARD_KMOD_LCTRL, 0},
          {PIQ_KEYBOARD_a, PIQ_KEYBOARD_KMOD_LSHIFT | PIQ_KEYBOARD_KMOD_LCTRL, 1}}},
        {"a function key", {{true, "F1"}, {false, "F1"}}, {{PIQ_KEYBOARD_F1, PIQ_KEYBOARD_KMOD_NONE, 0}}},
        {"an accented letter (two bytes of UTF-8)",
         {{true, "eacute"}, {false, "eacute"}},
         {{PIQ_KEYBOARD_WORLD_73, PIQ_KEYBOARD_KMOD_NONE, 233}}},
        {"the space bar", {{true, "space"}, {false, "space"}}, {{PIQ_KEYBOARD_SPACE, PIQ_KEYBOARD_KMOD_NONE, 32}}},
        {"escape, which ends nothing", {{true, "Escape"}, {false, "Escape"}},
         {{PIQ_KEYBOARD_ESCAPE, PIQ_KEYBOARD_KMOD_NONE, 27}}},
    };

    harness::Started started("symbol_inspector", {title, "codes - touches du clavier"});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, screen("")));

    std::string printed;
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.label);
        std::size_t shown = 0;
        for (const auto& [down, key] : g.keys) {
            if (down) {
                p.key_down(key);
                // Each press replaces the report on screen.
                ASSERT_LT(shown, g.reports.size());
                const Gesture::Expected& e = g.reports[shown++];
                std::string expected = report(e.sym, e.mod, e.unicode);
                printed += expected;
                ASSERT_TRUE(reference::wait_picture(p, screen(expected)));
            } else {
                p.key_up(key);
            }
        }
        EXPECT_EQ(shown, g.reports.size());
    }
    // Releases gave no report: the last one is still shown.
    const Gesture::Expected& last = gestures.back().reports.back();
    EXPECT_TRUE(reference::still_picture(p, screen(report(last.sym, last.mod, last.unicode))));

    p.close();
    harness::Result r = p.wait(5);
    // One report after the other, each ending with an empty line.
    EXPECT_CLEAN_EXIT(r, printed);
}

TEST(SymbolInspector, MouseClicksAreIgnored)
{
    harness::Started started("symbol_inspector", {title, "codes - touches du clavier"});
    harness::Program& p = started.p;
    ASSERT_TRUE(reference::wait_picture(p, screen("")));
    p.click(100, 300);
    p.click(500, 100, 3);
    EXPECT_TRUE(reference::still_picture(p, screen("")));
    p.tap("b");
    std::string expected = report(PIQ_KEYBOARD_b, PIQ_KEYBOARD_KMOD_NONE, 98);
    ASSERT_TRUE(reference::wait_picture(p, screen(expected)));
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
}

// The loop has no exit: only the window's close ends it, promptly, with
// status 0 and the reports so far printed, also after a flood of motions.
class SymbolInspectorClose : public testing::TestWithParam<int> {};

TEST_P(SymbolInspectorClose, EndsPromptlyWithStatusZero)
{
    harness::Started started("symbol_inspector", {title, "codes - touches du clavier"});
    harness::Program& p = started.p;
    p.tap("z");
    std::string expected = report(PIQ_KEYBOARD_z, PIQ_KEYBOARD_KMOD_NONE, 122);
    ASSERT_TRUE(reference::wait_picture(p, screen(expected)));
    p.flood_motions(GetParam());

    auto closed = std::chrono::steady_clock::now();
    p.close();
    double gone = window::gone_after(p, closed);
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r, expected);
}

INSTANTIATE_TEST_SUITE_P(Motions, SymbolInspectorClose, testing::Values(0, 500));

}  // namespace
