// UTF-8, the library's one encoding of text: every text a program gives and
// gets is UTF-8, and every piece of the library that looks inside a text
// does it here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace piq::utf8 {

// The encoding of a code point (0 to 0x10FFFF).
std::string encode(int code_point);

// Whether a byte continues a character rather than starts one.
inline bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where the last character of a non-empty text starts (0 for an empty one).
std::size_t last_start(std::string_view text);

// The text with every malformed sequence, and every character above
// largest, replaced by U+FFFD (one for each bad start byte, its
// continuation bytes with it).
std::string repaired(std::string_view text, char32_t largest = 0x10FFFF);

}  // namespace piq::utf8
