// Text in the default font, text boxes, and the cache of rendered strings.
#include <algorithm>
#include <cstring>

#include "state.hpp"
#include "text.hpp"

namespace piq {

namespace {

// Space between a box's border and its lines, in pixels.
constexpr int box_padding = 4;

// SDL_ttf trusts its input to be UTF-8: replace every byte that does not
// belong to a well-formed sequence by U+FFFD.
std::string valid_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = length > 0 && end - p >= length;
        for (int i = 1; ok && i < length; ++i) ok = (p[i] & 0xC0) == 0x80;
        if (ok && length == 2) ok = c >= 0xC2;
        if (ok && length == 3) {
            unsigned cp = (c & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            ok = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
        }
        // SDL_ttf 2.0 works in UCS-2: characters beyond the BMP cannot be drawn.
        if (ok && length == 4) ok = false;
        if (ok) {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
            p += length;
        } else {
            out += "\xEF\xBF\xBD";
            p += 1;
            while (p < end && (*p & 0xC0) == 0x80) ++p;
        }
    }
    return out;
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
    const bool render = drawn_in && alpha_of(*drawn_in) != 0 && state().screen;
    for (const std::string& line : l.lines) {
        int w = 0, h = 0;
        SDL_Surface* rendered = render && !line.empty() ? state().text_cache.get(font, line, *drawn_in) : nullptr;
        if (rendered)
            w = rendered->w;
        else
            text_size(font, line.c_str(), &w, &h);
        l.widths.push_back(w);
        l.block_width = std::max(l.block_width, w);
    }
    int n = static_cast<int>(l.lines.size());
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
        draw_text_in(font, x + dx, y + static_cast<int>(i) * (l.line_height + interline),
                     l.lines[i].c_str(), color);
    }
}

void draw_box_frame(int x, int y, int width, int height, PIQ_Color border, PIQ_Color background)
{
    PIQ_draw_filled_rectangle(x, y, width, height, background);
    PIQ_draw_rectangle(x, y, width, height, border);
}

}  // namespace

SDL_Surface* TextCache::get(TTF_Font* font, std::string_view text, PIQ_Color color)
{
    if (auto hit = index_.find(Key{font, color, text}); hit != index_.end()) {
        entries_.splice(entries_.begin(), entries_, hit->second);
        return hit->second->surface.get();
    }
    SDL_Color c{red_of(color), green_of(color), blue_of(color), 0};
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, valid_utf8(text).c_str(), c));
    if (!surface) return nullptr;
    Uint8 alpha = alpha_of(color);
    if (alpha < 255 && surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface.get()) == 0) {
        // The text colour's alpha scales the glyphs' own coverage.
        const Uint32 amask = surface->format->Amask;
        const Uint8 ashift = surface->format->Ashift;
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint32 a = (row[x] & amask) >> ashift;
                a = (a * alpha + 127) / 255;
                row[x] = (row[x] & ~amask) | (a << ashift);
            }
        }
        SDL_UnlockSurface(surface.get());
    }
    if (entries_.size() >= capacity) {
        const Entry& oldest = entries_.back();
        index_.erase(Key{oldest.font, oldest.color, oldest.text});
        entries_.pop_back();
    }
    entries_.push_front(Entry{font, color, std::string(text), std::move(surface)});
    const Entry& added = entries_.front();
    index_.emplace(Key{added.font, added.color, added.text}, entries_.begin());
    return added.surface.get();
}

void TextCache::clear()
{
    index_.clear();
    entries_.clear();
}

void TextCache::forget(TTF_Font* font)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->font == font) {
            index_.erase(Key{it->font, it->color, it->text});
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void text_size(TTF_Font* font, const char* text, int* width, int* height)
{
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

void draw_text_in(TTF_Font* font, int x, int y, const char* text, PIQ_Color color)
{
    State& s = state();
    if (!s.screen || !font || !text || !*text || alpha_of(color) == 0) return;
    SDL_Surface* rendered = s.text_cache.get(font, text, color);
    if (!rendered) return;
    if (x > 32767 || y > 32767 || x < -32768 || y < -32768) return;
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(rendered, nullptr, s.screen, &where);
}

}  // namespace piq

extern "C" {

void PIQ_draw_text(int x, int y, const char* text, PIQ_Color color)
{
    piq::draw_text_in(piq::default_font(), x, y, text, color);
}

void PIQ_get_size_of_text(const char* text, int* width, int* height)
{
    piq::text_size(piq::default_font(), text, width, height);
}

void PIQ_get_size_of_adapted_text_box(const char* text, int interline, int* width, int* height)
{
    TTF_Font* font = piq::default_font();
    if (!font) {
        if (width) *width = 0;
        if (height) *height = 0;
        return;
    }
    piq::Layout l = piq::layout(font, text, interline);
    if (width) *width = l.block_width + 2 * piq::box_padding;
    if (height) *height = l.block_height + 2 * piq::box_padding;
}

void PIQ_draw_adapted_text_box(int x, int y, const char* text, int interline,
                               PIQ_Color border_color, PIQ_Color text_color,
                               PIQ_Color background_color, PIQ_Text_justification justification)
{
    TTF_Font* font = piq::default_font();
    if (!font || !piq::state().screen) return;
    piq::Layout l = piq::layout(font, text, interline, &text_color);
    piq::draw_box_frame(x, y, l.block_width + 2 * piq::box_padding, l.block_height + 2 * piq::box_padding,
                        border_color, background_color);
    piq::draw_block(font, l, x + piq::box_padding, y + piq::box_padding, interline, text_color,
                    justification);
}

void PIQ_draw_text_box(int x, int y, int width, int height, const char* text, int interline,
                       PIQ_Color border_color, PIQ_Color text_color, PIQ_Color background_color,
                       PIQ_Text_justification justification, PIQ_Horizontal_position horizontal,
                       PIQ_Vertical_position vertical)
{
    TTF_Font* font = piq::default_font();
    SDL_Surface* screen = piq::state().screen;
    if (!font || !screen || width <= 0 || height <= 0) return;
    piq::Layout l = piq::layout(font, text, interline, &text_color);
    piq::draw_box_frame(x, y, width, height, border_color, background_color);

    const int p = piq::box_padding;
    int bx = x + (width - l.block_width) / 2;
    if (horizontal == PIQ_HORIZONTAL_LEFT) bx = x + p;
    if (horizontal == PIQ_HORIZONTAL_RIGHT) bx = x + width - p - l.block_width;
    int by = y + (height - l.block_height) / 2;
    if (vertical == PIQ_VERTICAL_TOP) by = y + p;
    if (vertical == PIQ_VERTICAL_BOTTOM) by = y + height - p - l.block_height;

    // Lines that do not fit are cut at the border.
    SDL_Rect old_clip;
    SDL_GetClipRect(screen, &old_clip);
    SDL_Rect inside{static_cast<Sint16>(std::clamp(x + 1, -32768, 32767)),
                    static_cast<Sint16>(std::clamp(y + 1, -32768, 32767)),
                    static_cast<Uint16>(std::clamp(width - 2, 0, 65535)),
                    static_cast<Uint16>(std::clamp(height - 2, 0, 65535))};
    SDL_SetClipRect(screen, &inside);
    piq::draw_block(font, l, bx, by, interline, text_color, justification);
    SDL_SetClipRect(screen, &old_clip);
}

}  // extern "C"
