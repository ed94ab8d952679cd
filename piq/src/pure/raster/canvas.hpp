// What the rasterizers share (raster.hpp is their interface): a colour
// ready for one pixel format (Paint), the clip and the record of what was
// touched (Canvas), and the pixels of a segment (segment, PixelSet). Each
// shape has its source: spans.cpp (points, rectangles, spans), lines.cpp,
// ellipses.cpp (ellipses and circles), polygons.cpp, curves.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pure/raster.hpp"

namespace piq::raster::detail {

// In each source of its own (internal linkage): the compiler treats the
// painting as the local code it is, as when all the shapes were one source.
namespace {

using i64 = long long;
using i128 = __int128;

// ---- Painting ----------------------------------------------------------------

// Stores v into n pixels from p. Long runs (a clear of the window) go
// through the processor's string store, which writes whole cache lines
// without reading them first: several times faster than vector stores on
// a buffer larger than the caches.
inline void store(std::uint32_t* p, std::size_t n, std::uint32_t v)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 256) {
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(v) : "memory");
        return;
    }
#endif
    std::fill_n(p, n, v);
}

// A colour ready to be stored or blended into pixels of one format.
class Paint {
public:
    Paint(Color c, const Format& f)
    {
        const std::uint32_t r = c >> 24, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF;
        alpha_ = c & 0xFF;
        const std::uint32_t source = r << f.red_shift | g << f.green_shift | b << f.blue_shift;
        rgb_mask_ = 0xFFu << f.red_shift | 0xFFu << f.green_shift | 0xFFu << f.blue_shift;
        fixed_ = f.fixed & ~rgb_mask_;
        opaque_ = source | fixed_;
        inverse_ = 256 - alpha_;
        low_ = (source & 0x00FF00FFu) * alpha_;
        high_ = ((source >> 8) & 0x00FF00FFu) * alpha_;
#if defined(__SSE2__)
        weight_ = share_ = _mm_setzero_si128();
        if (alpha_ == 255 || alpha_ == 0) return;  // stored, or nothing: no blend
        // Per 16-bit lane (one channel of one pixel): the destination's
        // weight and the source's share; the byte outside the channels gets
        // weight 0 and the fixed value.
        alignas(16) std::uint16_t weight[8], share[8];
        for (int lane = 0; lane < 8; ++lane) {
            const int shift = (lane % 4) * 8;
            const bool channel = (rgb_mask_ >> shift & 0xFF) != 0;
            weight[lane] = static_cast<std::uint16_t>(channel ? inverse_ : 0);
            share[lane] = static_cast<std::uint16_t>(
                channel ? (source >> shift & 0xFF) * alpha_ : (fixed_ >> shift & 0xFF) << 8);
        }
        weight_ = _mm_load_si128(reinterpret_cast<const __m128i*>(weight));
        share_ = _mm_load_si128(reinterpret_cast<const __m128i*>(share));
#endif
    }

    bool visible() const { return alpha_ != 0; }
    std::uint32_t value() const { return opaque_; }  // the stored pixel of an opaque colour
    bool opaque() const { return alpha_ == 255; }

    void pixel(std::uint32_t* p) const { *p = opaque() ? opaque_ : blend(*p); }

    void span(std::uint32_t* p, std::size_t n) const
    {
        if (opaque()) {
            store(p, n, opaque_);
            return;
        }
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // Copies the stores cannot reach: a vector store may alias any
        // object, and the members would be read again after each one.
        const __m128i weight = weight_, share = share_;
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, weight), share), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, weight), share), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i) p[i] = blend(p[i]);
    }

private:
    // The shapes' rule (blend::shape_channel), two channels per 32-bit word,
    // 16 bits each: t * (256 - a) + s * a
    // stays below 65536, so the lanes never carry into each other.
    std::uint32_t blend(std::uint32_t q) const
    {
        const std::uint32_t lo = ((q & 0x00FF00FFu) * inverse_ + low_) >> 8 & 0x00FF00FFu;
        const std::uint32_t hi = (((q >> 8) & 0x00FF00FFu) * inverse_ + high_) & 0xFF00FF00u;
        return ((lo | hi) & rgb_mask_) | fixed_;
    }

    std::uint32_t alpha_, inverse_, low_, high_, rgb_mask_, fixed_, opaque_;
#if defined(__SSE2__)
    __m128i weight_, share_;
#endif
};

// The clip rectangle within the buffer, and painting within it.
struct Canvas {
    const Target& t;
    Paint paint;
    i64 x0, y0, x1, y1;  // clip, x0 <= x < x1
    Rect touched;

    Canvas(const Target& target, Color c) : t(target), paint(c, target.format)
    {
        x0 = std::max(0, t.clip.x0);
        y0 = std::max(0, t.clip.y0);
        x1 = std::min(t.width, t.clip.x1);
        y1 = std::min(t.height, t.clip.y1);
        if (!t.pixels || !paint.visible()) x1 = x0;
    }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool inside(i64 x, i64 y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

    // Pixels xa to xb (inclusive, any values) of row y.
    void span(i64 y, i64 xa, i64 xb)
    {
        if (y < y0 || y >= y1) return;
        xa = std::max(xa, x0);
        xb = std::min(xb, x1 - 1);
        if (xa > xb) return;
        paint.span(t.row(y) + xa, static_cast<std::size_t>(xb - xa + 1));
        mark(xa, y, xb + 1, y + 1);
    }
    void pixel(i64 x, i64 y)
    {
        if (!inside(x, y)) return;
        paint.pixel(t.row(y) + x);
        mark(x, y, x + 1, y + 1);
    }
    void mark(i64 ax0, i64 ay0, i64 ax1, i64 ay1)
    {
        touched.cover({static_cast<int>(ax0), static_cast<int>(ay0), static_cast<int>(ax1), static_cast<int>(ay1)});
    }
};

// ---- Lines -------------------------------------------------------------------

// Coordinates this far out are far outside any buffer; clamping them keeps
// every product of two in 128 bits and every sum in 64.
constexpr i64 far = i64{1} << 40;
inline i64 bounded(i64 v) { return std::clamp(v, -far, far); }

// Calls f(x, y) for each pixel of the segment inside the clip, once each,
// in order along the segment. The segment's pixels: one per step along its
// major axis, the minor coordinate rounded to the nearest (halves away from
// the first end, which is always the one with the smaller major
// coordinate, so that both directions give the same pixels).
template <class F>
void segment(const Canvas& cv, i64 x1, i64 y1, i64 x2, i64 y2, F&& f)
{
    x1 = bounded(x1), y1 = bounded(y1), x2 = bounded(x2), y2 = bounded(y2);
    const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
    i64 u0 = x_major ? x1 : y1, w0 = x_major ? y1 : x1;
    i64 u1 = x_major ? x2 : y2, w1 = x_major ? y2 : x2;
    if (u1 < u0) std::swap(u0, u1), std::swap(w0, w1);
    const i64 cu0 = x_major ? cv.x0 : cv.y0, cu1 = x_major ? cv.x1 : cv.y1;
    const i64 cw0 = x_major ? cv.y0 : cv.x0, cw1 = x_major ? cv.y1 : cv.x1;
    const i64 du = u1 - u0, dw = std::abs(w1 - w0), sw = w1 < w0 ? -1 : 1;
    const i64 t0 = std::max<i64>(0, cu0 - u0), t1 = std::min(du, cu1 - 1 - u0);
    if (t0 > t1) return;
    if (du == 0) {
        if (x_major ? cv.inside(u0, w0) : cv.inside(w0, u0)) f(x_major ? u0 : w0, x_major ? w0 : u0);
        return;
    }
    // Minor offset at step t: floor((2 t dw + du) / (2 du)), kept as a
    // quotient and a remainder.
    const i64 den = 2 * du;
    i64 off, rem;
    if (t0 < (i64{1} << 30) && dw < (i64{1} << 30)) {  // the usual case, without 128-bit division
        const i64 num = 2 * t0 * dw + du;
        off = num / den, rem = num % den;
    } else {
        const i128 num = static_cast<i128>(2) * t0 * dw + du;
        off = static_cast<i64>(num / den), rem = static_cast<i64>(num % den);
    }
    for (i64 t = t0; t <= t1; ++t) {
        const i64 w = w0 + sw * off;
        if (w >= cw0 && w < cw1) {
            if (x_major)
                f(u0 + t, w);
            else
                f(w, u0 + t);
        } else if ((sw > 0 && w >= cw1) || (sw < 0 && w < cw0) || dw == 0) {
            break;  // moving away from the clip for good
        }
        rem += 2 * dw;
        if (rem >= den) rem -= den, ++off;
    }
}

// A chain of segments drawn as one set of pixels, so that the shared ends
// (and any crossing) are painted once: a bit per pixel of the chain's
// bounding box (within the clip) says which are done.
class PixelSet {
public:
    PixelSet(Canvas& cv, i64 bx0, i64 by0, i64 bx1, i64 by1) : cv_(cv)
    {
        x0_ = std::max(bx0, cv.x0), y0_ = std::max(by0, cv.y0);
        const i64 x1 = std::min(bx1 + 1, cv.x1), y1 = std::min(by1 + 1, cv.y1);
        if (x1 <= x0_ || y1 <= y0_) return;
        width_ = x1 - x0_;
        if (!cv.paint.opaque()) done_.assign(static_cast<std::size_t>((width_ * (y1 - y0_) + 63) / 64), 0);
    }
    void add_segment(i64 x1, i64 y1, i64 x2, i64 y2)
    {
        if (width_ == 0) return;
        segment(cv_, x1, y1, x2, y2, [this](i64 x, i64 y) {
            if (!done_.empty()) {
                // Painting an opaque colour twice changes nothing.
                const std::size_t i = static_cast<std::size_t>((y - y0_) * width_ + (x - x0_));
                std::uint64_t& word = done_[i / 64];
                const std::uint64_t bit = std::uint64_t{1} << (i % 64);
                if (word & bit) return;
                word |= bit;
            }
            cv_.pixel(x, y);
        });
    }

private:
    Canvas& cv_;
    i64 x0_ = 0, y0_ = 0, width_ = 0;
    std::vector<std::uint64_t> done_;
};

}  // namespace

}  // namespace piq::raster::detail
