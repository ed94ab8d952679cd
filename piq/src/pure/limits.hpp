// The library's limits and layout constants, in one place.
#pragma once

#include <cstdint>

namespace piq::limits {

// The largest data file any loader reads (images, fonts, sounds, music,
// XML, animation books): 1 GiB.
constexpr std::uintmax_t max_file_bytes = std::uintmax_t{1} << 30;

// SDL 1.2 keeps a row's length in 16 bits: 16383 pixels of 4 bytes fit,
// the largest side of a window.
constexpr int max_side = 16383;

// Space between the border of a text box or an input box and its text.
constexpr int box_padding = 4;

}  // namespace piq::limits
