// Whole-picture pixel work with no SDL in it: resampling a picture to
// another size, and turning decoded rows into the library's RGBA bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace piq::pixels {

// A picture of 4-byte pixels (any channel order: the four bytes are
// filtered alike).
struct View {
    const std::uint8_t* pixels;
    std::ptrdiff_t pitch;  // bytes from one row to the next
    int width, height;
};
struct MutableView {
    std::uint8_t* pixels;
    std::ptrdiff_t pitch;
    int width, height;
};

// Resamples from into to (each at least 1 x 1), each axis on its own: a
// shrunk axis by area averaging (each new pixel the mean of the source area
// it covers), an enlarged one by bilinear interpolation between pixel
// centres, an axis of equal size copied. Channels are filtered as they are
// (straight, not premultiplied, alpha). False when memory runs out.
bool resample(const View& from, const MutableView& to);

// How decoded rows hold their pixels.
struct Layout {
    int bytes_per_pixel = 4;  // 1 (palette indices), 3 or 4
    // For 3 and 4 bytes: the byte of each channel within a pixel (alpha -1
    // when the rows have none, which makes them opaque).
    int red = 0, green = 1, blue = 2, alpha = 3;
    // For 1 byte: the palette's colours as R, G, B bytes (256 entries).
    const std::uint8_t* palette = nullptr;
    // A pixel value (palette index, or the pixel's bytes read as a
    // little-endian number) that stands for transparency, or -1.
    long long key = -1;
};

// Converts width pixels of one decoded row into R, G, B, A bytes.
void convert_row(const std::uint8_t* in, const Layout& layout, std::uint8_t* out, int width);

}  // namespace piq::pixels
