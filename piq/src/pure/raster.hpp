// The library's own rasterizers: pure functions over a buffer of 32-bit
// pixels, with no SDL in them (a build for the web reuses them). One source
// per kind of shape in raster/: spans.cpp (points, rectangles, spans),
// lines.cpp, ellipses.cpp (ellipses and circles), polygons.cpp, curves.cpp;
// what they share is raster/canvas.hpp.
//
// Every shape is computed row by row in 64-bit (and, where products of two
// coordinates meet, 128-bit) arithmetic and clipped before a pixel is
// touched, so any radius or coordinate an int can hold draws in time bounded
// by the clip rectangle. Outlines are sets of pixels: a translucent colour
// blends each pixel of a shape exactly once.
//
// Blending: the shapes' rule (blend::shape_channel, pure/blend.hpp): a
// colour of alpha a (1 to 254) over a channel value t gives
// t + floor((s - t) * a / 256), that is (t * (256 - a) + s * a) >> 8; alpha
// 255 replaces, alpha 0 draws nothing.
//
// Rectangles are the library's one Rect (pure/rect.hpp): the clip a target
// gives, and what each call returns, the rectangle it may have changed (for
// the caller's record of what to present; empty when it drew nothing).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pure/rect.hpp"

namespace piq::raster {

// Where the channels of a pixel are: red, green and blue are bytes at these
// bit positions (0, 8, 16 or 24); the fourth byte of every pixel written
// becomes `fixed` (its bits outside the three channels).
struct Format {
    int red_shift = 16, green_shift = 8, blue_shift = 0;
    std::uint32_t fixed = 0;
};

struct Target {
    std::uint32_t* pixels = nullptr;  // the pixel at (0, 0)
    std::ptrdiff_t pitch = 0;         // bytes from one row to the next
    int width = 0, height = 0;
    Rect clip;  // what drawing may change (drawing clips it to the buffer too)
    Format format;

    std::uint32_t* row(long y) const
    {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// A colour as the library gives it: 0xRRGGBBAA.
using Color = std::uint32_t;

Rect point(const Target& t, long long x, long long y, Color c);
Rect line(const Target& t, long long x1, long long y1, long long x2, long long y2, Color c);
Rect rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c);
Rect filled_rectangle(const Target& t, long long x, long long y, long long w, long long h,
                         Color c);
Rect circle(const Target& t, long long cx, long long cy, long long r, Color c);
Rect filled_circle(const Target& t, long long cx, long long cy, long long r, Color c);
Rect ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry, Color c);
Rect filled_ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry,
                       Color c);
// Closed outline through the n vertices (n >= 1).
Rect polygon(const Target& t, const int* xs, const int* ys, int n, Color c);
// Pixels whose centre lies inside the polygon (even-odd rule), with its
// outline: what the filled polygon and its outline cover together.
Rect filled_polygon(const Target& t, const int* xs, const int* ys, int n, Color c);
// The Bézier curve of the n control points (n >= 2), drawn as a chain of
// at most 2000 short segments: its cost grows with n only through the
// control polygon's length and the evaluation of the points.
Rect bezier(const Target& t, const int* xs, const int* ys, int n, Color c);

// Blends (or, at alpha 255, stores) the colour over n pixels from p; the
// building block of the fills, exposed for the benchmarks and tests.
void blend_span(std::uint32_t* p, std::size_t n, Color c, const Format& f);

}  // namespace piq::raster
