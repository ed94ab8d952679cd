// TrueType fonts loaded from files, drawn and measured like the default font
// (through the same cache of rendered strings).
#include <new>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/files.hpp"
#include "pure/limits.hpp"
#include "pure/formats/formats.hpp"
#include "text/text.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "window/window.hpp"

struct PIQ_Font_t {
    // SDL_ttf reads the font from these bytes for as long as it is open:
    // declared first, so that they go after the font.
    std::vector<unsigned char> bytes;
    piq::FontPtr font;
};

namespace {

// Sizes beyond this make glyphs larger than any window.
constexpr int max_points = 1000;
using piq::limits::max_file_bytes;

}  // namespace

extern "C" {

PIQ_Font PIQ_load_font(const char* path, int size)
{
    return piq::guarded("PIQ_load_font", nullptr, [&]() -> PIQ_Font {
        if (!piq::misuse::need_text("PIQ_load_font", "path", path, "it returned NULL")) return nullptr;
        if (size <= 0 || size > max_points) {
            piq::set_file_error(path, "font size out of range (1 to 1000 points)");
            return nullptr;
        }
        auto bytes = piq::files::read(path, max_file_bytes);
        if (!bytes) {
            piq::set_file_error(path, bytes.why().text());
            return nullptr;
        }
        // SDL_ttf hands any file to FreeType, which may misbehave on some
        // garbage: only what looks like a font goes to it.
        if (piq::Reason problem = piq::formats::check_sfnt(*bytes)) {
            piq::set_file_error(path, problem.text());
            return nullptr;
        }
        if (!piq::text::start_ttf()) return nullptr;
        auto handle = std::unique_ptr<PIQ_Font_t>(new (std::nothrow) PIQ_Font_t{std::move(*bytes), nullptr});
        if (!handle) {
            piq::set_file_error(path, "not enough memory for the font");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(handle->bytes.data(), static_cast<int>(handle->bytes.size()));
        if (rw) handle->font.reset(TTF_OpenFontRW(rw, 1, size));
        if (!handle->font) {
            piq::set_file_error(path, std::string("cannot read the font: ") + TTF_GetError());
            return nullptr;
        }
        return piq::handles::given(piq::handles::Kind::font, handle.release());
    });
}

void PIQ_free_font(PIQ_Font font)
{
    piq::guarded("PIQ_free_font", [&] {
        if (!piq::handles::remove(piq::handles::Kind::font, font, "PIQ_free_font")) return;
        // Strings rendered in it must not outlive it (nor match a later font
        // that happens to get the same address).
        piq::text::cache().forget(font->font.get());
        delete font;
    });
}

void PIQ_draw_text_with_font(int x, int y, const char* text, PIQ_Font font, PIQ_Color color)
{
    piq::guarded("PIQ_draw_text_with_font", [&] {
        if (!piq::window::drawing("PIQ_draw_text_with_font") ||
            !piq::handles::usable(piq::handles::Kind::font, font, "PIQ_draw_text_with_font", "nothing was drawn"))
            return;
        piq::text::draw(font->font.get(), x, y, text, color);
    });
}

void PIQ_get_size_of_text_with_font(const char* text, PIQ_Font font, int* width, int* height)
{
    piq::guarded("PIQ_get_size_of_text_with_font", [&] {
        if (font && !piq::handles::usable(piq::handles::Kind::font, font, "PIQ_get_size_of_text_with_font", "it gave 0 x 0")) font = nullptr;
        piq::text::size(font ? font->font.get() : nullptr, text, width, height);
    });
}

}  // extern "C"
