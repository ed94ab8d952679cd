// The part of SDL_ttf's interface that the library uses, drawn by FreeType
// (built from Debian's source for the browser), so that text in the browser
// has the desktop's glyphs, sizes and placement: the emulation's own SDL_ttf
// draws with the browser's fonts instead.
//
// Metrics follow SDL_ttf 2.0's: the size is set in points at 72 dots per
// inch, a line is ascent - descent + 1 pixels high, each glyph is hinted
// (FreeType's normal target) and placed on whole pixels; blended text is a
// 32-bit ARGB surface in the text's colour whose alpha is the glyphs'
// coverage. tests/web/ttf_match_test compares this with Debian's SDL_ttf on
// the desktop, pixel for pixel.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "web_surface.h"  // its surfaces are the browser build's own
#endif

struct _TTF_Font {
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes;  // FreeType reads the file from here
    int ascent = 0;
    int descent = 0;
    int height = 0;
    struct Glyph {
        FT_UInt index = 0;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, yoffset = 0, advance = 0;
        int rows = 0, width = 0, pitch = 0;
        std::vector<unsigned char> pixels;
    };
    // Each character's glyph, loaded and rendered once: the first 256
    // characters straight by their code, the others by a hash.
    std::array<std::unique_ptr<Glyph>, 256> latin;
    std::unordered_map<unsigned, Glyph> glyphs;
    // The kerning between two glyphs (by their indices), asked of FreeType
    // once per pair: its lookup is a search through the font's table.
    std::unordered_map<std::uint64_t, int> kerning;
};

namespace {

FT_Library library = nullptr;

int ceil_pixels(FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); }
int floor_pixels(FT_Pos v) { return static_cast<int>((v & -64) / 64); }

// UTF-8 text as the 16-bit codes that SDL_ttf 2.0 draws: a lead byte takes
// the bytes after it as its continuation whatever they are (a missing one
// counts as 0), a four-byte character keeps its low 16 bits, any other byte
// is its own code.
std::vector<Uint16> codes_of(const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    auto at = [&](std::size_t i) -> unsigned { return i < length ? p[i] : 0u; };
    std::vector<Uint16> codes;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned c = p[i];
        if (c >= 0xF0) {
            c = ((c & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
            i += 3;
        } else if (c >= 0xE0) {
            c = ((c & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
            i += 2;
        } else if (c >= 0xC0) {
            c = ((c & 0x1F) << 6) | (at(i + 1) & 0x3F);
            i += 1;
        }
        codes.push_back(static_cast<Uint16>(c));
    }
    return codes;
}

bool load_glyph(TTF_Font* font, unsigned c, _TTF_Font::Glyph& g)
{
    FT_Face face = font->face;
    g.index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return false;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    g.minx = floor_pixels(m.horiBearingX);
    g.maxx = ceil_pixels(m.horiBearingX + m.width);
    g.maxy = floor_pixels(m.horiBearingY);
    g.miny = g.maxy - ceil_pixels(m.height);
    g.yoffset = font->ascent - g.maxy;
    g.advance = ceil_pixels(m.horiAdvance);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    g.rows = static_cast<int>(b.rows);
    g.width = static_cast<int>(b.width);
    g.pitch = b.pitch < 0 ? -b.pitch : b.pitch;
    if (b.buffer && g.rows > 0) g.pixels.assign(b.buffer, b.buffer + g.pitch * g.rows);
    return true;
}

const _TTF_Font::Glyph* find_glyph(TTF_Font* font, unsigned c)
{
    if (c < font->latin.size()) {
        std::unique_ptr<_TTF_Font::Glyph>& slot = font->latin[c];
        if (!slot) {
            auto g = std::make_unique<_TTF_Font::Glyph>();
            if (!load_glyph(font, c, *g)) return nullptr;
            slot = std::move(g);
        }
        return slot.get();
    }
    auto found = font->glyphs.find(c);
    if (found != font->glyphs.end()) return &found->second;
    _TTF_Font::Glyph g;
    if (!load_glyph(font, c, g)) return nullptr;
    return &font->glyphs.emplace(c, std::move(g)).first->second;
}

int kerning(TTF_Font* font, FT_UInt previous, FT_UInt index)
{
    const std::uint64_t pair = (std::uint64_t{previous} << 32) | index;
    auto found = font->kerning.find(pair);
    if (found != font->kerning.end()) return found->second;
    FT_Vector delta;
    FT_Get_Kerning(font->face, previous, index, FT_KERNING_DEFAULT, &delta);
    const int x = static_cast<int>(delta.x >> 6);
    font->kerning.emplace(pair, x);
    return x;
}

TTF_Font* open_bytes(std::vector<unsigned char> bytes, int points)
{
    if (!library) {
        SDL_SetError("Library not initialized");
        return nullptr;
    }
    auto font = new TTF_Font;
    font->bytes = std::move(bytes);
    if (FT_New_Memory_Face(library, font->bytes.data(), static_cast<FT_Long>(font->bytes.size()), 0,
                           &font->face) != 0) {
        delete font;
        SDL_SetError("Couldn't load font file");
        return nullptr;
    }
    FT_Face face = font->face;
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, points * 64, 0, 0) != 0) {
        TTF_CloseFont(font);
        SDL_SetError("Couldn't set font size");
        return nullptr;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    font->ascent = ceil_pixels(FT_MulFix(face->ascender, scale));
    font->descent = ceil_pixels(FT_MulFix(face->descender, scale));
    font->height = font->ascent - font->descent + 1;
    return font;
}

// Width of a text and each character's pen position, kerning included.
struct Layout {
    int width = 0;
    std::vector<std::pair<const _TTF_Font::Glyph*, int>> placed;
};

bool lay_out(TTF_Font* font, const char* text, Layout& out)
{
    const bool kerns = FT_HAS_KERNING(font->face);
    int x = 0, minx = 0, maxx = 0, shift = 0;
    FT_UInt previous = 0;
    bool first = true;
    bool swapped = false;
    for (Uint16 c : codes_of(text)) {
        // A byte-order mark says how the codes after it are ordered.
        if (c == 0xFEFF || c == 0xFFFE) {
            swapped = c == 0xFFFE;
            continue;
        }
        if (swapped) c = static_cast<Uint16>((c << 8) | (c >> 8));
        const _TTF_Font::Glyph* g = find_glyph(font, c);
        if (!g) {
            SDL_SetError("Couldn't find glyph");
            return false;
        }
        if (kerns && previous && g->index) x += kerning(font, previous, g->index);
        // A first glyph reaching left of the pen moves the whole line right
        // into the text (the width measured counts it already).
        if (first && g->minx < 0) shift = -g->minx;
        first = false;
        out.placed.emplace_back(g, x + shift);
        minx = std::min(minx, x + g->minx);
        maxx = std::max(maxx, x + std::max(g->advance, g->maxx));
        x += g->advance;
        previous = g->index;
    }
    out.width = maxx - minx;
    return true;
}

}  // namespace

extern "C" {

int TTF_Init(void)
{
    if (library) return 0;
    if (FT_Init_FreeType(&library) != 0) {
        SDL_SetError("Couldn't init FreeType engine");
        library = nullptr;
        return -1;
    }
    return 0;
}

int TTF_WasInit(void) { return library ? 1 : 0; }

void TTF_Quit(void)
{
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

TTF_Font* TTF_OpenFont(const char* file, int points)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return open_bytes(std::move(bytes), points);
}

#ifdef __EMSCRIPTEN__
TTF_Font* TTF_OpenFontRW(SDL_RWops* rw, int free_source, int points)
{
    int size = 0;
    const unsigned char* bytes = piq_web_rw_bytes(rw, &size);
    std::vector<unsigned char> copy;
    if (bytes) copy.assign(bytes, bytes + size);
    if (free_source) SDL_FreeRW(rw);
    if (!bytes) {
        SDL_SetError("Couldn't read the font");
        return nullptr;
    }
    return open_bytes(std::move(copy), points);
}
#else
TTF_Font* TTF_OpenFontRW(SDL_RWops* rw, int free_source, int points)
{
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    int n;
    while ((n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (free_source) SDL_RWclose(rw);
    return open_bytes(std::move(bytes), points);
}
#endif

void TTF_CloseFont(TTF_Font* font)
{
    if (!font) return;
    if (font->face) FT_Done_Face(font->face);
    delete font;
}

int TTF_FontHeight(const TTF_Font* font) { return font->height; }

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h)
{
    Layout layout;
    if (!lay_out(font, text, layout)) return -1;
    if (w) *w = layout.width;
    if (h) *h = font->height;
    return 0;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    Layout layout;
    if (!lay_out(font, text, layout)) return nullptr;
    if (layout.width == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, layout.width, font->height, 32, 0x00FF0000,
                                          0x0000FF00, 0x000000FF, 0xFF000000);
    if (!s) return nullptr;
    const Uint32 colour = (Uint32(fg.r) << 16) | (Uint32(fg.g) << 8) | fg.b;
    SDL_LockSurface(s);
    auto* base = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    std::fill_n(base, stride * s->h, colour);
    for (const auto& [g, pen] : layout.placed) {
        // The glyph's columns that fall inside the surface.
        const int left = pen + g->minx;
        const int first = std::max(0, -left), last = std::min(std::min(g->width, g->maxx - g->minx), stride - left);
        for (int row = 0; row < g->rows; ++row) {
            const int y = row + g->yoffset;
            if (y < 0 || y >= s->h) continue;
            const unsigned char* src = g->pixels.data() + g->pitch * row;
            Uint32* out = base + y * stride + left;
            for (int col = first; col < last; ++col) out[col] |= Uint32(src[col]) << 24;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // extern "C"
