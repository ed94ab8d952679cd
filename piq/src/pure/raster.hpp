// The library's own rasterizers: pure functions over a buffer of 32-bit
// pixels, with no SDL in them (a build for the web reuses them).
//
// Every shape is computed row by row in 64-bit (and, where products of two
// coordinates meet, 128-bit) arithmetic and clipped before a pixel is
// touched, so any radius or coordinate an int can hold draws in time bounded
// by the clip rectangle. Outlines are sets of pixels: a translucent colour
// blends each pixel of a shape exactly once.
//
// Blending: a colour of alpha a (1 to 254) over a channel value t gives
// t + floor((s - t) * a / 256), that is (t * (256 - a) + s * a) >> 8; alpha
// 255 replaces, alpha 0 draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace piq::raster {

// Where the channels of a pixel are: red, green and blue are bytes at these
// bit positions (0, 8, 16 or 24); the fourth byte of every pixel written
// becomes `fixed` (its bits outside the three channels).
struct Format {
    int red_shift = 16, green_shift = 8, blue_shift = 0;
    std::uint32_t fixed = 0;
};

// The part of the buffer that drawing may change: x0 <= x < x1, y0 <= y < y1.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Target {
    std::uint32_t* pixels = nullptr;  // the pixel at (0, 0)
    std::ptrdiff_t pitch = 0;         // bytes from one row to the next
    int width = 0, height = 0;
    Clip clip;  // within the buffer (drawing clips it to the buffer too)
    Format format;

    std::uint32_t* row(long y) const
    {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// A colour as the library gives it: 0xRRGGBBAA.
using Color = std::uint32_t;

// The rectangle a drawing call may have changed, for the caller's record
// of what to present; empty (x0 >= x1) when it drew nothing.
struct Touched {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    void add(int ax0, int ay0, int ax1, int ay1);
};

Touched point(const Target& t, long long x, long long y, Color c);
Touched line(const Target& t, long long x1, long long y1, long long x2, long long y2, Color c);
Touched rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c);
Touched filled_rectangle(const Target& t, long long x, long long y, long long w, long long h,
                         Color c);
Touched circle(const Target& t, long long cx, long long cy, long long r, Color c);
Touched filled_circle(const Target& t, long long cx, long long cy, long long r, Color c);
Touched ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry, Color c);
Touched filled_ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry,
                       Color c);
// Closed outline through the n vertices (n >= 1).
Touched polygon(const Target& t, const int* xs, const int* ys, int n, Color c);
// Pixels whose centre lies inside the polygon (even-odd rule), with its
// outline: what the filled polygon and its outline cover together.
Touched filled_polygon(const Target& t, const int* xs, const int* ys, int n, Color c);
// The Bézier curve of the n control points (n >= 2), drawn as a chain of
// at most 2000 short segments: its cost grows with n only through the
// control polygon's length and the evaluation of the points.
Touched bezier(const Target& t, const int* xs, const int* ys, int n, Color c);

// Blends (or, at alpha 255, stores) the colour over n pixels from p; the
// building block of the fills, exposed for the benchmarks and tests.
void blend_span(std::uint32_t* p, std::size_t n, Color c, const Format& f);

}  // namespace piq::raster
