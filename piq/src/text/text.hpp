// The text family: SDL_ttf, the default font and the cache of rendered
// strings; measuring and drawing one line, for the default font, loaded
// fonts and input boxes alike.
#pragma once

#include <SDL/SDL_ttf.h>

#include <memory>

#include "piq.h"
#include "text/text_cache.hpp"

namespace piq {

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace piq

namespace piq::text {

// Starts SDL_ttf (it stops with the text family); false, with the reason
// kept, when it cannot.
bool start_ttf();

// The default font (started on first use), or null with the reason kept.
TTF_Font* default_font();

// The cache of rendered strings.
TextCache& cache();

// Size of one line of text in the font (0 wide and one line high for an
// empty or null text); agrees to the pixel with draw.
void size(TTF_Font* font, const char* text, int* width, int* height);

// Draws one line with the top-left corner of its box at (x, y), through the
// cache of rendered strings; nothing for a null font or an empty text.
void draw(TTF_Font* font, int x, int y, const char* text, PIQ_Color color);

}  // namespace piq::text
