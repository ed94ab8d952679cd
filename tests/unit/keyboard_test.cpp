// Keys, modifiers and characters as texts; the modifier tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "piq.h"

namespace {

// A text from the library that the caller frees.
std::string owned(char* text)
{
    // The holder owns the C allocation from here, so std::free runs on every way out, after the
    // returned copy has been built. A null pointer is simply not freed.
    std::unique_ptr<char, decltype(&std::free)> holder(text, &std::free);
    // A fatal ASSERT cannot be used in a function that returns a value, so a null text is recorded
    // as a failure and execution goes on.
    EXPECT_NE(text, nullptr);
    // Building a std::string from null is undefined, hence the empty string. No table below
    // expects an empty text, so the caller's comparison fails too.
    return text ? std::string(text) : std::string();
}

TEST(KeyNames, AreTheConstantsOwnNames)
{
    // The key is a plain int so that rows can hold values outside the enumeration, such as -1. The
    // WORLD names count up from code 160, so 233 gives 233 - 160 = 73.
    const struct {
        int key;
        const char* name;
    } cases[] = {
        {PIQ_KEYBOARD_a, "PIQ_KEYBOARD_a"},
        {PIQ_KEYBOARD_z, "PIQ_KEYBOARD_z"},
        {PIQ_KEYBOARD_ESCAPE, "PIQ_KEYBOARD_ESCAPE"},
        {PIQ_KEYBOARD_BACKSPACE, "PIQ_KEYBOARD_BACKSPACE"},
        {PIQ_KEYBOARD_0, "PIQ_KEYBOARD_0"},
        {PIQ_KEYBOARD_DELETE, "PIQ_KEYBOARD_DELETE"},
        {PIQ_KEYBOARD_WORLD_0, "PIQ_KEYBOARD_WORLD_0"},
        {233, "PIQ_KEYBOARD_WORLD_73"},  // é arrives with its Latin-1 code
        {PIQ_KEYBOARD_KP_ENTER, "PIQ_KEYBOARD_KP_ENTER"},
        {PIQ_KEYBOARD_LSHIFT, "PIQ_KEYBOARD_LSHIFT"},
        {PIQ_KEYBOARD_F15, "PIQ_KEYBOARD_F15"},
        {PIQ_KEYBOARD_UNDO, "PIQ_KEYBOARD_UNDO"},
        {PIQ_KEYBOARD_UNKNOWN, "PIQ_KEYBOARD_UNKNOWN"},
        // Values that name no key.
        {1, "PIQ_KEYBOARD_UNKNOWN"},
        {37, "PIQ_KEYBOARD_UNKNOWN"},
        {PIQ_KEYBOARD_LAST, "PIQ_KEYBOARD_UNKNOWN"},
        {-1, "PIQ_KEYBOARD_UNKNOWN"},
        {1 << 30, "PIQ_KEYBOARD_UNKNOWN"},
    };
    for (const auto& c : cases) {
        // This text stays the library's and must not be passed to owned(), which would free it.
        const char* name = PIQ_convert_keyboard_button_to_string(static_cast<PIQ_Keyboard_button>(c.key));
        ASSERT_NE(name, nullptr) << c.key;
        // Several rows share the UNKNOWN name, so the code is printed to tell which one failed.
        EXPECT_STREQ(name, c.name) << c.key;
    }
    // The library's own text: the same one each time.
    EXPECT_EQ(PIQ_convert_keyboard_button_to_string(PIQ_KEYBOARD_a),
              PIQ_convert_keyboard_button_to_string(PIQ_KEYBOARD_a));
}

// The order of the names follows the bits, not the way the mask was written: NUM | LSHIFT still
// lists LSHIFT first. Bits without a name are dropped, and if nothing is left the text is the NONE
// name. So 0x0024 | RMETA gives RMETA alone, while 0x0004 gives NONE.
TEST(ModifierTexts, NameEachBitInOrder)
{
    // The 0xFFFF row sets sixteen bits but expects twelve names, because four of them have none.
    const struct {
        int mod;
        const char* text;
    } cases[] = {
        {PIQ_KEYBOARD_KMOD_NONE, "PIQ_KEYBOARD_KMOD_NONE"},
        {PIQ_KEYBOARD_KMOD_LSHIFT, "PIQ_KEYBOARD_KMOD_LSHIFT"},
        {PIQ_KEYBOARD_KMOD_NUM | PIQ_KEYBOARD_KMOD_LSHIFT,
         "PIQ_KEYBOARD_KMOD_LSHIFT | PIQ_KEYBOARD_KMOD_NUM"},
        {PIQ_KEYBOARD_KMOD_CTRL, "PIQ_KEYBOARD_KMOD_LCTRL | PIQ_KEYBOARD_KMOD_RCTRL"},
        {PIQ_KEYBOARD_KMOD_MODE | PIQ_KEYBOARD_KMOD_CAPS | PIQ_KEYBOARD_KMOD_RALT,
         "PIQ_KEYBOARD_KMOD_RALT | PIQ_KEYBOARD_KMOD_CAPS | PIQ_KEYBOARD_KMOD_MODE"},
        {0xFFFF,
         "PIQ_KEYBOARD_KMOD_LSHIFT | PIQ_KEYBOARD_KMOD_RSHIFT | PIQ_KEYBOARD_KMOD_LCTRL | "
         "PIQ_KEYBOARD_KMOD_RCTRL | PIQ_KEYBOARD_KMOD_LALT | PIQ_KEYBOARD_KMOD_RALT | "
         "PIQ_KEYBOARD_KMOD_LMETA | PIQ_KEYBOARD_KMOD_RMETA | PIQ_KEYBOARD_KMOD_NUM | "
         "PIQ_KEYBOARD_KMOD_CAPS | PIQ_KEYBOARD_KMOD_MODE | PIQ_KEYBOARD_KMOD_RESERVED"},
        // SDL names no bit between RSHIFT and LCTRL.
        {0x0004, "PIQ_KEYBOARD_KMOD_NONE"},
        {0x0024 | PIQ_KEYBOARD_KMOD_RMETA, "PIQ_KEYBOARD_KMOD_RMETA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(owned(PIQ_convert_keyboard_mod_to_string(static_cast<PIQ_Keyboard_modifier>(c.mod))),
                  c.text)
            << c.mod;
}

// The rows sit on both sides of each boundary: 0x9F is a named control but 0xA0 a character, and
// 0x10FFFF is encoded but 0x110000 replaced. Surrogates, negative and too large codes all become
// U+FFFD, the same bytes that the valid code 0xFFFD gives.
TEST(CharacterTexts, AreUtf8ForCharactersAndDrawableNamesOtherwise)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {'a', "a"},
        {' ', " "},
        {'~', "~"},
        {0xA0, "\xC2\xA0"},  // no-break space: a character
        {233, "é"},
        {232, "è"},
        {224, "à"},
        {231, "ç"},
        {249, "ù"},
        {201, "É"},
        {0x153, "œ"},
        {0x20AC, "€"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0, "<NUL>"},
        {8, "<BS>"},
        {9, "<HT>"},
        {13, "<CR>"},
        {27, "<ESC>"},
        {31, "<US>"},
        {127, "<DEL>"},
        {0x80, "<U+0080>"},
        {0x9F, "<U+009F>"},
        {-1, "\xEF\xBF\xBD"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {1 << 30, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(owned(PIQ_convert_unicode_to_string(c.code)), c.text) << c.code;
}

TEST(ModifierTests, SeeLeftAndRightAndTheLocks)
{
    using Test = int (*)(PIQ_Keyboard_modifier);
    // A modifier with a single bit puts it in both left and right, so one loop serves every row.
    const struct {
        const char* name;
        Test test;
        int left, right;
    } cases[] = {
        {"shift", PIQ_shift_key_was_pressed, PIQ_KEYBOARD_KMOD_LSHIFT, PIQ_KEYBOARD_KMOD_RSHIFT},
        {"ctrl", PIQ_ctrl_key_was_pressed, PIQ_KEYBOARD_KMOD_LCTRL, PIQ_KEYBOARD_KMOD_RCTRL},
        {"alt", PIQ_alt_key_was_pressed, PIQ_KEYBOARD_KMOD_LALT, PIQ_KEYBOARD_KMOD_RALT},
        {"meta", PIQ_meta_key_was_pressed, PIQ_KEYBOARD_KMOD_LMETA, PIQ_KEYBOARD_KMOD_RMETA},
        {"altgr", PIQ_altgr_key_was_pressed, PIQ_KEYBOARD_KMOD_MODE, PIQ_KEYBOARD_KMOD_MODE},
        {"caps", PIQ_caps_lock_is_on, PIQ_KEYBOARD_KMOD_CAPS, PIQ_KEYBOARD_KMOD_CAPS},
        {"num", PIQ_num_lock_is_on, PIQ_KEYBOARD_KMOD_NUM, PIQ_KEYBOARD_KMOD_NUM},
    };
    // The last check clears the row's own bits from 0xFFFF: for shift, 0x0001 and 0x0002, that
    // leaves 0xFFFC.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // C++ does not convert int to an enumeration implicitly, and the masks are computed as
        // int.
        auto m = [](int v) { return static_cast<PIQ_Keyboard_modifier>(v); };
        // Any nonzero result counts as true; the tests do not require 1.
        EXPECT_NE(c.test(m(c.left)), 0);
        EXPECT_NE(c.test(m(c.right)), 0);
        EXPECT_EQ(c.test(PIQ_KEYBOARD_KMOD_NONE), 0);
        // Every other bit leaves it false.
        EXPECT_EQ(c.test(m(0xFFFF & ~(c.left | c.right))), 0);
    }
}

}  // namespace
