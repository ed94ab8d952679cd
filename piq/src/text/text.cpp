// Text in the default font, text boxes, and the text family's state.
#include "text/text.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.hpp"
#include "draw/draw.hpp"
#include "platform/platform.hpp"
#include "core/guard.hpp"
#include "pure/limits.hpp"
#include "pure/utf8.hpp"
#include "core/misuse.hpp"
#include "window/window.hpp"

extern "C" {
extern const unsigned char piq_default_font_data[];
extern const unsigned long piq_default_font_size;
}

namespace piq::text {

namespace {

// Point size of the default font: a line is 15 pixels high, so that lines
// that programs place 20 pixels apart do not touch, and the longest line of
// a 640-pixel window still fits.
constexpr int default_font_points = 12;

struct Text {
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    // Fonts close before SDL_ttf stops. The program's own fonts are the
    // program's.
    ~Text()
    {
        cache.clear();
        default_font.reset();
        if (TTF_WasInit()) TTF_Quit();
    }
    FontPtr default_font;
    TextCache cache;
};

// Released after the audio, before the pictures.
Family<Text, Stage::text> family;

constexpr int box_padding = limits::box_padding;

// SDL_ttf copies each text it measures or renders onto the stack, as
// 16-bit characters and more: a line of some megabytes overflows the
// stack. Texts go to SDL_ttf in pieces of at most this many bytes, cut
// between characters and laid one after the other (without kerning across
// a cut); a line wider than the window renders only its pieces inside.
constexpr std::size_t max_piece_bytes = 1024;

// A size or position worked out in 64 bits, brought back into an int.
int saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The next piece of valid UTF-8 text from `at` on: at most max_piece_bytes,
// not ending inside a character.
std::string_view next_piece(std::string_view text, std::size_t at)
{
    std::size_t end = std::min(text.size(), at + max_piece_bytes);
    if (end < text.size())
        while (end > at + 1 && utf8::continues(text[end])) --end;
    return text.substr(at, end - at);
}

// The width SDL_ttf measures for a piece (0 when it cannot).
long long piece_width(TTF_Font* font, std::string_view piece)
{
    const std::string copy(piece);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
}

std::vector<std::string> split_lines(const char* text)
{
    std::vector<std::string> lines;
    const char* start = text ? text : "";
    for (;;) {
        const char* nl = std::strchr(start, '\n');
        if (!nl) {
            lines.emplace_back(start);
            break;
        }
        lines.emplace_back(start, nl);
        start = nl + 1;
    }
    return lines;
}

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int line_height = 0;
    int block_width = 0;
    long long block_height = 0;  // beyond int for a huge interline
};

// The lines and their sizes. A box about to be drawn in a colour passes
// it: each line is then rendered (or found) in the cache of rendered
// strings, whose width is the measure, instead of being measured again
// every frame; SDL_ttf gives a rendered line the width it measures.
Layout layout(TTF_Font* font, const char* text, int interline, const PIQ_Color* drawn_in = nullptr)
{
    Layout l;
    l.lines = split_lines(text);
    l.line_height = TTF_FontHeight(font);
    const bool render = drawn_in && alpha_of(*drawn_in) != 0 && window::screen();
    for (const std::string& line : l.lines) {
        int w = 0, h = 0;
        const bool whole = !line.empty() && line.size() <= max_piece_bytes;
        SDL_Surface* rendered = render && whole ? cache().get(font, line, *drawn_in) : nullptr;
        if (rendered)
            w = rendered->w;
        else
            size(font, line.c_str(), &w, &h);
        l.widths.push_back(w);
        l.block_width = std::max(l.block_width, w);
    }
    const auto n = static_cast<long long>(l.lines.size());
    l.block_height = n * l.line_height + (n - 1) * static_cast<long long>(interline);
    return l;
}

void draw_block(TTF_Font* font, const Layout& l, int x, int y, int interline, PIQ_Color color,
                PIQ_Text_justification justification)
{
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        long long dx = 0;
        if (justification == PIQ_TEXT_CENTER) dx = (l.block_width - l.widths[i]) / 2;
        if (justification == PIQ_TEXT_RIGHT) dx = l.block_width - l.widths[i];
        const long long line_y = y + static_cast<long long>(i) * (l.line_height + static_cast<long long>(interline));
        draw(font, saturated(x + dx), saturated(line_y), l.lines[i].c_str(), color);
    }
}

}  // namespace

bool start_ttf()
{
    family.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        set_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

TTF_Font* default_font()
{
    Text& t = family.get();
    if (t.default_font) return t.default_font.get();
    if (!start_ttf()) return nullptr;
    // Read from the library's file where it can be (only the tables and
    // glyphs the text needs are then held), else in memory. SDL_ttf takes
    // no null reader: SDL fails to make one only when memory runs out.
    SDL_RWops* rw = platform::open_carried(piq_default_font_data, piq_default_font_size);
    if (!rw) rw = SDL_RWFromConstMem(piq_default_font_data, static_cast<int>(piq_default_font_size));
    if (rw) t.default_font.reset(TTF_OpenFontRW(rw, 1, default_font_points));
    if (!t.default_font) set_error(std::string("cannot open the default font: ") + TTF_GetError());
    return t.default_font.get();
}

TextCache& cache() { return family.get().cache; }

void size(TTF_Font* font, const char* text, int* width, int* height)
{
    long long w = 0;
    const int h = font ? TTF_FontHeight(font) : 0;
    if (font && text && *text) {
        const std::string valid = valid_utf8(text);
        for (std::size_t at = 0; at < valid.size();) {
            const std::string_view piece = next_piece(valid, at);
            w += piece_width(font, piece);
            at += piece.size();
        }
    }
    if (width) *width = saturated(w);
    if (height) *height = h;
}

void draw(TTF_Font* font, int x, int y, const char* text, PIQ_Color color)
{
    SDL_Surface* screen = window::screen();
    if (!screen || !font || !text || !*text || alpha_of(color) == 0) return;
    const std::string valid = valid_utf8(text);
    if (valid.size() <= max_piece_bytes) {
        draw::blit(cache().get(font, valid, color), x, y);
        return;
    }
    if (y >= screen->h || y + static_cast<long long>(TTF_FontHeight(font)) <= 0) return;
    long long left = x;
    for (std::size_t at = 0; at < valid.size() && left < screen->w;) {
        const std::string_view piece = next_piece(valid, at);
        const long long w = piece_width(font, piece);
        if (left + w > 0) draw::blit(cache().get(font, piece, color), saturated(left), y);
        left += w;
        at += piece.size();
    }
}

}  // namespace piq::text

extern "C" {

void PIQ_draw_text(int x, int y, const char* text, PIQ_Color color)
{
    piq::guarded("PIQ_draw_text", [&] {
        if (!piq::window::drawing("PIQ_draw_text")) return;
        piq::text::draw(piq::text::default_font(), x, y, text, color);
    });
}

void PIQ_get_size_of_text(const char* text, int* width, int* height)
{
    piq::guarded("PIQ_get_size_of_text", [&] {
        piq::text::size(piq::text::default_font(), text, width, height);
    });
}

void PIQ_get_size_of_adapted_text_box(const char* text, int interline, int* width, int* height)
{
    piq::guarded("PIQ_get_size_of_adapted_text_box", [&] {
        TTF_Font* font = piq::text::default_font();
        if (!font) {
            if (width) *width = 0;
            if (height) *height = 0;
            return;
        }
        piq::text::Layout l = piq::text::layout(font, text, interline);
        if (width) *width = piq::text::saturated(l.block_width + 2LL * piq::text::box_padding);
        if (height) *height = piq::text::saturated(l.block_height + 2LL * piq::text::box_padding);
    });
}

void PIQ_draw_adapted_text_box(int x, int y, const char* text, int interline,
                               PIQ_Color border_color, PIQ_Color text_color,
                               PIQ_Color background_color, PIQ_Text_justification justification)
{
    piq::guarded("PIQ_draw_adapted_text_box", [&] {
        if (!piq::window::drawing("PIQ_draw_adapted_text_box")) return;
        TTF_Font* font = piq::text::default_font();
        if (!font || !piq::window::screen()) return;
        piq::text::Layout l = piq::text::layout(font, text, interline, &text_color);
        const int p = piq::text::box_padding;
        piq::draw::box_frame(x, y, piq::text::saturated(l.block_width + 2LL * p),
                             piq::text::saturated(l.block_height + 2LL * p), border_color, background_color);
        piq::text::draw_block(font, l, piq::text::saturated(x + static_cast<long long>(p)),
                              piq::text::saturated(y + static_cast<long long>(p)), interline, text_color, justification);
    });
}

void PIQ_draw_text_box(int x, int y, int width, int height, const char* text, int interline,
                       PIQ_Color border_color, PIQ_Color text_color, PIQ_Color background_color,
                       PIQ_Text_justification justification, PIQ_Horizontal_position horizontal,
                       PIQ_Vertical_position vertical)
{
    piq::guarded("PIQ_draw_text_box", [&] {
        if (!piq::window::drawing("PIQ_draw_text_box")) return;
        TTF_Font* font = piq::text::default_font();
        SDL_Surface* screen = piq::window::screen();
        if (!font || !screen || width <= 0 || height <= 0) return;
        piq::text::Layout l = piq::text::layout(font, text, interline, &text_color);
        piq::draw::box_frame(x, y, width, height, border_color, background_color);

        const long long p = piq::text::box_padding;
        long long bx = x + (static_cast<long long>(width) - l.block_width) / 2;
        if (horizontal == PIQ_HORIZONTAL_LEFT) bx = x + p;
        if (horizontal == PIQ_HORIZONTAL_RIGHT) bx = static_cast<long long>(x) + width - p - l.block_width;
        long long by = y + (static_cast<long long>(height) - l.block_height) / 2;
        if (vertical == PIQ_VERTICAL_TOP) by = y + p;
        if (vertical == PIQ_VERTICAL_BOTTOM) by = static_cast<long long>(y) + height - p - l.block_height;

        // Lines that do not fit are cut at the border.
        piq::draw::ScopedClip clip;
        const int left = piq::clamp16(x + 1LL), top = piq::clamp16(y + 1LL);
        clip.set({left, top, left + piq::clamp_u16(width - 2LL), top + piq::clamp_u16(height - 2LL)});
        piq::text::draw_block(font, l, piq::text::saturated(bx), piq::text::saturated(by), interline, text_color,
                              justification);
    });
}

}  // extern "C"
