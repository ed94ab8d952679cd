// Text drawing shared by the default font, loaded fonts and input boxes.
#pragma once

#include "state.hpp"

namespace piq {

// Size of one line of text in the font (0 wide and one line high for an
// empty or null text); agrees to the pixel with draw_text_in.
void text_size(TTF_Font* font, const char* text, int* width, int* height);

// Draws one line with the top-left corner of its box at (x, y), through the
// cache of rendered strings; nothing for a null font or an empty text.
void draw_text_in(TTF_Font* font, int x, int y, const char* text, PIQ_Color color);

}  // namespace piq
