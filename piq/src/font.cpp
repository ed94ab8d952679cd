// TrueType fonts loaded from files, drawn and measured like the default font
// (through the same cache of rendered strings).
#include <SDL/SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "state.hpp"
#include "text.hpp"

struct PIQ_Font_t {
    piq::FontPtr font;
};

namespace piq {

namespace {

// Sizes beyond this make glyphs larger than any window.
constexpr int max_points = 1000;

// SDL_ttf hands any file to FreeType, which may misbehave on some garbage:
// only files that begin like a TrueType or OpenType font (or a collection of
// them) go to it.
std::string check_font_file(const char* path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "no such file";
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read the file";
    if (size < 12) return size == 0 ? "empty file" : "not a font file";
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    if (!in.read(head, 4)) return "cannot read the file";
    if (std::memcmp(head, "ttcf", 4) == 0) return "";
    static const char* const signatures[] = {"\x00\x01\x00\x00", "OTTO", "true"};
    bool sfnt = false;
    for (const char* s : signatures) sfnt = sfnt || std::memcmp(head, s, 4) == 0;
    if (!sfnt) return "not a TrueType or OpenType font file";
    // The table directory must lie in the file, and so must every table.
    auto be = [](const unsigned char* p, int n) {
        std::uintmax_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | p[i];
        return v;
    };
    unsigned char count[2];
    if (!in.read(reinterpret_cast<char*>(count), 2)) return "cannot read the file";
    std::uintmax_t tables = be(count, 2);
    if (tables == 0 || 12 + 16 * tables > size) return "damaged font file (table directory)";
    in.seekg(12);
    for (std::uintmax_t i = 0; i < tables; ++i) {
        unsigned char record[16];
        if (!in.read(reinterpret_cast<char*>(record), 16)) return "cannot read the file";
        if (be(record + 8, 4) + be(record + 12, 4) > size) return "damaged font file (table outside the file)";
    }
    return "";
}

}  // namespace

}  // namespace piq

extern "C" {

PIQ_Font PIQ_load_font(const char* path, int size)
{
    if (!path) {
        piq::set_error("PIQ_load_font: no path given");
        return nullptr;
    }
    if (size <= 0 || size > piq::max_points) {
        piq::set_file_error(path, "font size out of range (1 to 1000 points)");
        return nullptr;
    }
    std::string problem = piq::check_font_file(path);
    if (!problem.empty()) {
        piq::set_file_error(path, problem);
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        piq::set_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    piq::FontPtr font(TTF_OpenFont(path, size));
    if (!font) {
        piq::set_file_error(path, std::string("cannot read the font: ") + TTF_GetError());
        return nullptr;
    }
    return new (std::nothrow) PIQ_Font_t{std::move(font)};
}

void PIQ_free_font(PIQ_Font font)
{
    if (!font) return;
    // Strings rendered in it must not outlive it (nor match a later font
    // that happens to get the same address).
    piq::state().text_cache.forget(font->font.get());
    delete font;
}

void PIQ_draw_text_with_font(int x, int y, const char* text, PIQ_Font font, PIQ_Color color)
{
    if (!font) return;
    piq::draw_text_in(font->font.get(), x, y, text, color);
}

void PIQ_get_size_of_text_with_font(const char* text, PIQ_Font font, int* width, int* height)
{
    piq::text_size(font ? font->font.get() : nullptr, text, width, height);
}

}  // extern "C"
