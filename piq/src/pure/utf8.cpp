// UTF-8 (see utf8.hpp).
#include "pure/utf8.hpp"

namespace piq::utf8 {

// The branch fixes the byte count and each later byte carries six bits: 0x20AC takes the
// three-byte branch and gives E2 82 AC.
std::string encode(int code_point)
{
    std::string out;
    auto c = static_cast<unsigned>(code_point);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::size_t last_start(std::string_view text)
{
    // Without this, size() - 1 would wrap around for an empty text.
    if (text.empty()) return 0;
    std::size_t at = text.size() - 1;
    while (at > 0 && continues(text[at])) --at;
    return at;
}

std::string repaired(std::string_view text, char32_t largest)
{
    std::string out;
    // Only a starting size: a single bad byte grows to the three of U+FFFD.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or 0xF8 and
        // above.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Tested before any p[i] is read, so a sequence cut off by the end is never read past it.
        bool ok = length > 0 && end - p >= length;
        for (int i = 1; ok && i < length; ++i) ok = (p[i] & 0xC0) == 0x80;
        char32_t cp = c;
        if (ok && length == 2) {
            // C0 and C1 could only spell values below 0x80, which fit one byte.
            ok = c >= 0xC2;
            cp = (c & 0x1Fu) << 6 | (p[1] & 0x3Fu);
        }
        if (ok && length == 3) {
            cp = (c & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            // Refuses overlong forms and the UTF-16 surrogates.
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (ok && length == 4) {
            cp = (c & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
            ok = cp >= 0x10000 && cp <= 0x10FFFF;
        }
        if (ok && cp > largest) ok = false;
        if (ok) {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
            p += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Stepping over the start byte guarantees progress; E2 82 41 becomes one U+FFFD, then
            // 'A'.
            p += 1;
            while (p < end && (*p & 0xC0) == 0x80) ++p;
        }
    }
    return out;
}

}  // namespace piq::utf8
