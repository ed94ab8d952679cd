// Keys, modifiers and characters as texts; modifier tests.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/core.hpp"
#include "core/guard.hpp"
#include "pure/utf8.hpp"
#include "piq.h"

namespace piq {

namespace {

// One row pairs a number with its text. In both tables below, row 0 doubles as the fallback text
// when a lookup finds nothing, so what stands first matters.
struct Name {
    int value;
    const char* name;
};

// Sorted by value (the generator writes SDL's order, which is increasing).
constexpr Name key_names[] = {
#include "key_names.inc"
};

// Scanned from front to back, so the order of the rows is the order of the names in a joined text.
constexpr Name mod_names[] = {
#include "mod_names.inc"
};

// ASCII's abbreviations of its control characters, 0 to 31.
constexpr const char* control_names[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The text of a code point: the character itself, or a drawable stand-in.
std::string character_text(int code_point)
{
    // The range test keeps the index inside the 32 entries: 10 gives "<LF>" and 27 gives "<ESC>".
    if (code_point >= 0 && code_point < 32) return std::string("<") + control_names[code_point] + ">";
    if (code_point == 127) return "<DEL>";
    // The second block of control characters has no abbreviations here, so its number is shown:
    // 0x85 gives "<U+0085>", eight characters, which fit the buffer.
    if (code_point >= 0x80 && code_point < 0xA0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "<U+%04X>", static_cast<unsigned>(code_point));
        return buffer;
    }
    // Not a character: negative, a UTF-16 surrogate, beyond Unicode.
    if (code_point < 0 || (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF)
        return "\xEF\xBF\xBD";
    return utf8::encode(code_point);
}

}  // namespace

}  // namespace piq

extern "C" {

// The result points into the constant table, so the caller must not free or change it. The other
// two conversions build their text anew on each call.
const char* PIQ_convert_keyboard_button_to_string(PIQ_Keyboard_button key)
{
    return piq::guarded("PIQ_convert_keyboard_button_to_string", nullptr, [&]() -> const char* {
        int k = static_cast<int>(key);
        // The search finds the first row whose value is not below k, which may be a larger value
        // or the end. Both mean that k has no name, and the end must be ruled out before the row
        // is read.
        const auto* found = std::lower_bound(std::begin(piq::key_names), std::end(piq::key_names), k,
                                             [](const piq::Name& n, int v) { return n.value < v; });
        if (found == std::end(piq::key_names) || found->value != k) return piq::key_names[0].name;
        return found->name;
    });
}

char* PIQ_convert_keyboard_mod_to_string(PIQ_Keyboard_modifier mod)
{
    return piq::guarded("PIQ_convert_keyboard_mod_to_string", nullptr, [&]() -> char* {
        auto bits = static_cast<unsigned>(mod) & 0xFFFFu;
        std::string text;
        for (const piq::Name& n : piq::mod_names) {
            // One shared bit is enough for a match, so a row whose value covers several bits is
            // named when just one of them is set.
            if (n.value == 0 || !(bits & static_cast<unsigned>(n.value))) continue;
            if (!text.empty()) text += " | ";
            text += n.name;
        }
        if (text.empty()) text = piq::mod_names[0].name;
        // The local string dies on return, so the caller gets a copy.
        return piq::malloc_copy(text);
    });
}

char* PIQ_convert_unicode_to_string(int unicode)
{
    return piq::guarded("PIQ_convert_unicode_to_string", nullptr, [&]() -> char* {
        return piq::malloc_copy(piq::character_text(unicode));
    });
}

// The modifier tests are bit tests, which cannot fail: no guard.
int PIQ_shift_key_was_pressed(PIQ_Keyboard_modifier mod)
{
    // This and the tests below ask for any common bit, not for all of them, and turn the answer
    // into exactly 0 or 1.
    return (mod & PIQ_KEYBOARD_KMOD_SHIFT) != 0;
}
int PIQ_ctrl_key_was_pressed(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_CTRL) != 0;
}
int PIQ_alt_key_was_pressed(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_ALT) != 0;
}
int PIQ_meta_key_was_pressed(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_META) != 0;
}
int PIQ_altgr_key_was_pressed(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_MODE) != 0;
}
int PIQ_caps_lock_is_on(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_CAPS) != 0;
}
int PIQ_num_lock_is_on(PIQ_Keyboard_modifier mod)
{
    return (mod & PIQ_KEYBOARD_KMOD_NUM) != 0;
}

}  // extern "C"
