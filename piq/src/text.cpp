// Text in the default font, text boxes, and the text family's state.
#include "text.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core.hpp"
#include "draw.hpp"
#include "window.hpp"
#include "misuse.hpp"
#include "guard.hpp"

extern "C" {
// SDL reads the font straight from this array without copying it, so the bytes must stay in place
// while the default font is open.
extern const unsigned char piq_default_font_data[];
extern const unsigned long piq_default_font_size;
}

namespace piq::text {

namespace {

// Point size of the default font: a line is 15 pixels high, so that lines
// that programs place 20 pixels apart do not touch, and the longest line of
// a 640-pixel window still fits.
constexpr int default_font_points = 12;

// Copying is disabled because the destructor stops SDL_ttf: a second owner would stop it while the
// first still held an open font.
struct Text {
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    // Fonts close before SDL_ttf stops. The program's own fonts are the
    // program's.
    ~Text()
    {
        cache.clear();
        // Reset by hand because members are destroyed only after the destructor's body, which
        // would close the font after TTF_Quit.
        default_font.reset();
        if (TTF_WasInit()) TTF_Quit();
    }
    FontPtr default_font;
    TextCache cache;
};

// Released after the audio, before the pictures.
Family<Text, Stage::text> family;

// Space between a box's border and its lines, in pixels.
constexpr int box_padding = 4;

// Cuts at each newline and keeps empty lines, so the result has at least one entry: null and ""
// give one empty line, and "a\n" gives "a" and "".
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

// widths[i] belongs to lines[i]; block_width is the widest of them, against which the shorter
// lines are justified.
struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int line_height = 0;
    int block_width = 0;
    int block_height = 0;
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
    // These are the conditions under which draw would paint, so invisible text or a missing window
    // fills no cache entries.
    const bool render = drawn_in && alpha_of(*drawn_in) != 0 && window::screen();
    for (const std::string& line : l.lines) {
        int w = 0, h = 0;
        // Only the width is read, and at once, because the next cache call may evict this surface.
        // An empty line or a null result falls back to size.
        SDL_Surface* rendered = render && !line.empty() ? cache().get(font, line, *drawn_in) : nullptr;
        if (rendered)
            w = rendered->w;
        else
            size(font, line.c_str(), &w, &h);
        l.widths.push_back(w);
        l.block_width = std::max(l.block_width, w);
    }
    int n = static_cast<int>(l.lines.size());
    // The interline goes between lines, not after the last: three lines of 15 pixels with an
    // interline of 5 take 3 * 15 + 2 * 5 = 55.
    l.block_height = n * l.line_height + (n - 1) * interline;
    return l;
}

void draw_block(TTF_Font* font, const Layout& l, int x, int y, int interline, PIQ_Color color,
                PIQ_Text_justification justification)
{
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        int dx = 0;
        if (justification == PIQ_TEXT_CENTER) dx = (l.block_width - l.widths[i]) / 2;
        if (justification == PIQ_TEXT_RIGHT) dx = l.block_width - l.widths[i];
        // The row comes from the index, so an empty line paints nothing but keeps its height. The
        // step must match the one behind block_height in layout.
        draw(font, x + dx, y + static_cast<int>(i) * (l.line_height + interline),
                     l.lines[i].c_str(), color);
    }
}

}  // namespace

bool start_ttf()
{
    // Called for its effect: the Text whose destructor stops SDL_ttf must exist before SDL_ttf
    // starts, even when only a loaded font needs it.
    family.get();
    // TTF_Init counts its calls, so it is skipped when SDL_ttf already runs; the single TTF_Quit
    // in the destructor then balances it.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        set_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

// Opens the font on first use and returns the same pointer afterwards. A failure leaves
// default_font null, so the next call tries again.
TTF_Font* default_font()
{
    Text& t = family.get();
    if (t.default_font) return t.default_font.get();
    if (!start_ttf()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(piq_default_font_data, static_cast<int>(piq_default_font_size));
    // The argument 1 hands the stream to SDL_ttf, which closes it with the font; it must not be
    // freed here.
    t.default_font.reset(TTF_OpenFontRW(rw, 1, default_font_points));
    if (!t.default_font) set_error(std::string("cannot open the default font: ") + TTF_GetError());
    return t.default_font.get();
}

// Loaded fonts share this cache with the default one, which is why PIQ_free_font makes it forget a
// font before closing it.
TextCache& cache() { return family.get().cache; }

void size(TTF_Font* font, const char* text, int* width, int* height)
{
    // These defaults stand when there is nothing to measure or measuring fails; a null font gives
    // 0 by 0.
    int w = 0, h = font ? TTF_FontHeight(font) : 0;
    if (font && text && *text) {
        int tw = 0, th = 0;
        if (TTF_SizeUTF8(font, valid_utf8(text).c_str(), &tw, &th) == 0) {
            w = tw;
            h = th;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

void draw(TTF_Font* font, int x, int y, const char* text, PIQ_Color color)
{
    // Empty text is turned away here because it has no rendered surface to fetch from the cache.
    if (!window::screen() || !font || !text || !*text || alpha_of(color) == 0) return;
    // The surface belongs to the cache and is valid only until its next call, so it is blitted
    // immediately and not kept.
    draw::blit(cache().get(font, text, color), x, y);
}

}  // namespace piq::text

extern "C" {

void PIQ_draw_text(int x, int y, const char* text, PIQ_Color color)
{
    piq::guarded("PIQ_draw_text", [&] {
        if (!piq::misuse::drawing("PIQ_draw_text")) return;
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
        // No colour is passed, so the lines are only measured and nothing is rendered; no window
        // is needed.
        piq::text::Layout l = piq::text::layout(font, text, interline);
        if (width) *width = l.block_width + 2 * piq::text::box_padding;
        if (height) *height = l.block_height + 2 * piq::text::box_padding;
    });
}

void PIQ_draw_adapted_text_box(int x, int y, const char* text, int interline,
                               PIQ_Color border_color, PIQ_Color text_color,
                               PIQ_Color background_color, PIQ_Text_justification justification)
{
    piq::guarded("PIQ_draw_adapted_text_box", [&] {
        if (!piq::misuse::drawing("PIQ_draw_adapted_text_box")) return;
        TTF_Font* font = piq::text::default_font();
        if (!font || !piq::window::screen()) return;
        // Passing the colour renders the lines now; draw_block then asks for the same font, text
        // and colour and finds those still cached.
        piq::text::Layout l = piq::text::layout(font, text, interline, &text_color);
        piq::draw::box_frame(x, y, l.block_width + 2 * piq::text::box_padding, l.block_height + 2 * piq::text::box_padding,
                            border_color, background_color);
        piq::text::draw_block(font, l, x + piq::text::box_padding, y + piq::text::box_padding, interline, text_color,
                        justification);
    });
}

void PIQ_draw_text_box(int x, int y, int width, int height, const char* text, int interline,
                       PIQ_Color border_color, PIQ_Color text_color, PIQ_Color background_color,
                       PIQ_Text_justification justification, PIQ_Horizontal_position horizontal,
                       PIQ_Vertical_position vertical)
{
    piq::guarded("PIQ_draw_text_box", [&] {
        if (!piq::misuse::drawing("PIQ_draw_text_box")) return;
        TTF_Font* font = piq::text::default_font();
        SDL_Surface* screen = piq::window::screen();
        if (!font || !screen || width <= 0 || height <= 0) return;
        piq::text::Layout l = piq::text::layout(font, text, interline, &text_color);
        piq::draw::box_frame(x, y, width, height, border_color, background_color);

        const int p = piq::text::box_padding;
        // Centred unless a side is chosen: a block 80 wide in a box 200 wide starts at x + 60, at
        // x + 4 on the left or at x + 116 on the right. A block wider than the box starts before
        // it when centred.
        int bx = x + (width - l.block_width) / 2;
        if (horizontal == PIQ_HORIZONTAL_LEFT) bx = x + p;
        if (horizontal == PIQ_HORIZONTAL_RIGHT) bx = x + width - p - l.block_width;
        int by = y + (height - l.block_height) / 2;
        if (vertical == PIQ_VERTICAL_TOP) by = y + p;
        if (vertical == PIQ_VERTICAL_BOTTOM) by = y + height - p - l.block_height;

        // Lines that do not fit are cut at the border.
        piq::draw::Clip clip;
        // Set after the frame is drawn, so that only the text is cut. The area leaves out a
        // one-pixel border: a 200 by 100 box keeps 198 by 98. The LL constants make the sums
        // 64-bit, so extreme coordinates cannot overflow before they are clamped.
        clip.set(SDL_Rect{piq::clamp16(x + 1LL), piq::clamp16(y + 1LL), piq::clamp_u16(width - 2LL),
                          piq::clamp_u16(height - 2LL)});
        piq::text::draw_block(font, l, bx, by, interline, text_color, justification);
    });
}

}  // extern "C"
