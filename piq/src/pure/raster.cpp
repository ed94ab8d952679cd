// The library's rasterizers (see raster.hpp).
#include "pure/raster.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace piq::raster {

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
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, weight_), share_), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, weight_), share_), 8);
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
i64 bounded(i64 v) { return std::clamp(v, -far, far); }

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

// The pixels of segment() for a segment whose ends are both inside the
// clip, in an opaque colour: one store a step, the minor coordinate moved
// when the remainder passes the denominator.
void opaque_segment(const Canvas& cv, i64 x1, i64 y1, i64 x2, i64 y2)
{
    const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
    if (x_major ? x2 < x1 : y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
    const i64 du = x_major ? x2 - x1 : y2 - y1;
    const i64 dw = x_major ? std::abs(y2 - y1) : std::abs(x2 - x1);
    const bool up = x_major ? y2 < y1 : x2 < x1;
    const std::ptrdiff_t pitch = cv.t.pitch, px = sizeof(std::uint32_t);
    const std::ptrdiff_t major = x_major ? px : pitch, minor = x_major ? (up ? -pitch : pitch) : (up ? -px : px);
    unsigned char* p = reinterpret_cast<unsigned char*>(cv.t.row(y1) + x1);
    const std::uint32_t v = cv.paint.value();
    const i64 den = 2 * du, step = 2 * dw;
    i64 rem = du;  // 2 t dw + du at t = 0, below den
    for (i64 t = 0; t <= du; ++t) {
        *reinterpret_cast<std::uint32_t*>(p) = v;
        p += major;
        rem += step;
        if (rem >= den) rem -= den, p += minor;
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

// ---- Ellipses ----------------------------------------------------------------

// An axis-aligned ellipse of radii a (x) and b (y) centred on the origin,
// traced as the midpoint method does: where the curve is flatter than 45
// degrees one pixel per column, the row nearest the curve; where it is
// steeper one pixel per row, the column nearest the curve. Each of those
// is given in closed form, so any row is found without walking from the
// top. A circle is the ellipse with a = b. W is the integer type that holds
// 4 a^2 b^2: 64 bits for radii up to 30,000, else 128.
template <class W>
class Ellipse {
public:
    Ellipse(i64 a, i64 b) : a_(a), b_(b), a2_(static_cast<W>(a) * a), b2_(static_cast<W>(b) * b)
    {
        // The last column of the flat part and the last row of the steep
        // part: where the slope passes 1, taken on the pixels (which gives
        // the midpoint circle) or on the curve (which matters where a very
        // flat ellipse's pixels sit on its middle row), whichever is later.
        const W sum = a2_ + b2_;
        const double root = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b);
        const double xg = static_cast<double>(a) * a / root, yg = static_cast<double>(b) * b / root;
        xt_ = std::max(last_true(xg, a_, [this](i64 x) { return b2_ * x <= a2_ * row_of_column(x); }),
                       last_true(xg, a_, [&](i64 x) { return static_cast<W>(x) * x * sum <= a2_ * a2_; }));
        yt_ = std::max(last_true(yg, b_, [this](i64 y) { return a2_ * y <= b2_ * column_of_row(y); }),
                       last_true(yg, b_, [&](i64 y) { return static_cast<W>(y) * y * sum <= b2_ * b2_; }));
        flat_from_ = row_of_column(xt_);
    }

    // Row v's pixels with x >= 0 (v from 0 to b, called with v rising):
    // the flat part's run [lo, hi] when lo <= hi, and the steep part's
    // column (-1 when none); fill, how far the filled ellipse reaches (-1
    // for no pixel): the middle row to the radius; elsewhere, where the
    // outline has a flat run in the row, to where that run enters the row
    // (the rest of the run lies outside the curve), else to the outline's
    // pixel of the steep part.
    struct Row {
        i64 lo, hi, steep, fill;
    };
    Row row(i64 v)
    {
        Row r{0, -1, -1, -1};
        if (v >= flat_from_ - 1 || v == 0) {
            // Columns of the flat part whose nearest row is v.
            const i64 reach_v = v == 0 ? a_ : reaching(v);
            r.hi = std::min(reach_v, xt_);
            r.lo = reaching(v + 1) + 1;
        }
        if (v <= yt_) r.steep = column_of_row(v, steep_v_ == v - 1 ? steep_ : -1), steep_v_ = v, steep_ = r.steep;
        if (v == 0)
            r.fill = a_;
        else if (r.lo <= r.hi)
            r.fill = r.lo;
        else
            r.fill = r.steep;
        return r;
    }

private:
    // The largest v in [0, top] with pred(v), pred falling once, searched
    // from a guess close to it; -1 when pred(0) is false.
    template <class P>
    static i64 last_true(double guess, i64 top, P pred)
    {
        i64 v = std::isfinite(guess) ? static_cast<i64>(std::clamp(guess, 0.0, static_cast<double>(top))) : 0;
        if (pred(v)) {
            // Doubling steps, then halving: a few tests from a good guess.
            i64 step = 1;
            while (v < top && pred(std::min(top, v + step))) v = std::min(top, v + step), step *= 2;
            for (; step > 0; step /= 2)
                if (v + step <= top && pred(v + step)) v += step;
            return v;
        }
        i64 step = 1;
        while (v > 0 && !pred(std::max<i64>(0, v - step))) v = std::max<i64>(0, v - step), step *= 2;
        if (!pred(0)) return -1;
        // pred(v) is false, pred(v - step) true (or v - step < 0).
        i64 lo = std::max<i64>(0, v - step), hi = v - 1;
        while (lo < hi) {
            const i64 mid = lo + (hi - lo + 1) / 2;
            if (pred(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

    // A starting guess near the answer, corrected by exact tests: the
    // largest v in [0, top] with ok(v), or -1.
    template <class P>
    static i64 refine(double guess, i64 top, P ok)
    {
        i64 v = std::isfinite(guess) ? static_cast<i64>(std::clamp(guess, -1.0, static_cast<double>(top))) : 0;
        while (v >= 0 && !ok(v)) --v;
        while (v < top && ok(v + 1)) ++v;
        return v;
    }
    // The same from the answer for the previous row when there is one
    // (the answers fall as the rows rise, mostly by a step or two), the
    // guess computed only when that is far off.
    template <class P, class G>
    static i64 refine_from(i64 previous, i64 top, P ok, G guess)
    {
        if (previous >= 0) {
            i64 v = previous;
            for (int steps = 0; steps < 8 && v >= 0; ++steps, --v)
                if (ok(v)) {
                    while (v < top && ok(v + 1)) ++v;
                    return v;
                }
        }
        return refine(guess(), top, ok);
    }

    // Row nearest the curve in column x (0 <= x <= a) of the flat part: the
    // largest y >= 1 whose lower midpoint (x, y - 1/2) lies inside, else 0.
    i64 row_of_column(i64 x) const
    {
        const W m = 4 * b2_ * (a2_ - static_cast<W>(x) * x);
        const double q = static_cast<double>(x) / static_cast<double>(a_);
        return refine(static_cast<double>(b_) * std::sqrt(std::max(0.0, 1 - q * q)) + 0.5, b_,
                      [&](i64 y) { return y == 0 || a2_ * static_cast<W>(2 * y - 1) * (2 * y - 1) < m; });
    }
    // Column nearest the curve in row y (0 <= y <= b) of the steep part,
    // the same way.
    i64 column_of_row(i64 y, i64 previous = -1) const
    {
        const W m = 4 * a2_ * (b2_ - static_cast<W>(y) * y);
        return refine_from(
            previous, a_, [&](i64 x) { return x == 0 || b2_ * static_cast<W>(2 * x - 1) * (2 * x - 1) < m; },
            [&] {
                const double q = static_cast<double>(y) / static_cast<double>(b_);
                return static_cast<double>(a_) * std::sqrt(std::max(0.0, 1 - q * q)) + 0.5;
            });
    }
    // The last column whose nearest row (flat part) is v or more, v >= 1;
    // -1 when none. Rows come rising, so the last answer is kept for the
    // next row.
    i64 reaching(i64 v)
    {
        if (v == cached_v_) return cached_;
        const W n = 4 * a2_ * b2_ - a2_ * static_cast<W>(2 * v - 1) * (2 * v - 1);
        i64 x = -1;
        if (n > 0) {
            x = refine_from(
                cached_v_ == v - 1 ? cached_ : -1, a_, [&](i64 x) { return 4 * b2_ * static_cast<W>(x) * x < n; },
                [&] {
                    const double q = static_cast<double>(2 * v - 1) / static_cast<double>(2 * b_);
                    return static_cast<double>(a_) * std::sqrt(std::max(0.0, 1 - q * q));
                });
        }
        cached_v_ = v, cached_ = x;
        return x;
    }

    i64 a_, b_;
    W a2_, b2_;
    i64 xt_ = 0, yt_ = 0, flat_from_ = 0;
    i64 cached_v_ = -1, cached_ = -1, steep_v_ = -1, steep_ = -1;
};

// Paints one row of the outline: the runs right of the centre and their
// mirror images, a run that reaches the centre joined with its image so
// that no pixel is painted twice.
void outline_row(Canvas& cv, i64 y, i64 cx, i64 lo, i64 hi, i64 steep)
{
    // The right side as at most two sorted runs.
    i64 r[2][2] = {};
    int n = 0;
    if (lo <= hi) r[n][0] = lo, r[n][1] = hi, ++n;
    if (steep >= 0) {
        if (n == 1 && steep >= lo - 1 && steep <= hi + 1) {
            r[0][0] = std::min(lo, steep), r[0][1] = std::max(hi, steep);
        } else {
            r[n][0] = steep, r[n][1] = steep;
            ++n;
            if (n == 2 && r[1][0] < r[0][0]) std::swap(r[0], r[1]);
        }
    }
    if (n == 0) return;
    if (r[0][0] == 0) {
        cv.span(y, cx - r[0][1], cx + r[0][1]);
    } else {
        cv.span(y, cx - r[0][1], cx - r[0][0]);
        cv.span(y, cx + r[0][0], cx + r[0][1]);
    }
    if (n == 2) {
        cv.span(y, cx - r[1][1], cx - r[1][0]);
        cv.span(y, cx + r[1][0], cx + r[1][1]);
    }
}

template <class W>
void ellipse_rows(Canvas& cv, i64 cx, i64 cy, i64 a, i64 b, bool filled)
{
    Ellipse<W> e(a, b);
    // The distances from the centre's row that the clip's rows take.
    const i64 ya = std::max(cy - b, cv.y0), yb = std::min(cy + b, cv.y1 - 1);
    const i64 vmax = std::max(std::abs(ya - cy), std::abs(yb - cy));
    const i64 vmin = (cy >= ya && cy <= yb) ? 0 : std::min(std::abs(ya - cy), std::abs(yb - cy));
    for (i64 v = vmin; v <= vmax; ++v) {
        const auto r = e.row(v);
        for (const i64 y : {cy - v, cy + v}) {
            if (y < ya || y > yb || (v == 0 && y != cy)) continue;
            if (filled) {
                if (r.fill >= 0) cv.span(y, cx - r.fill, cx + r.fill);
            } else {
                outline_row(cv, y, cx, r.lo, r.hi, r.steep);
            }
            if (v == 0) break;
        }
    }
}

// Draws the outline (filled = false) or the whole ellipse row by row, each
// row of the clip once.
Rect draw_ellipse(const Target& t, i64 cx, i64 cy, i64 a, i64 b, Color c, bool filled)
{
    Canvas cv(t, c);
    if (cv.empty() || a <= 0 || b <= 0) return {};
    a = std::min(a, far), b = std::min(b, far);
    cx = bounded(cx), cy = bounded(cy);
    if (cx + a < cv.x0 || cx - a >= cv.x1 || cy + b < cv.y0 || cy - b >= cv.y1) return {};
    if (a <= 30000 && b <= 30000)
        ellipse_rows<i64>(cv, cx, cy, a, b, filled);
    else
        ellipse_rows<i128>(cv, cx, cy, a, b, filled);
    return cv.touched;
}

// ---- Polygons ----------------------------------------------------------------

i64 floor_div(i128 n, i64 d)  // d > 0
{
    i128 q = n / d;
    if (n % d != 0 && n < 0) --q;
    return static_cast<i64>(q);
}
i64 ceil_div(i128 n, i64 d) { return -floor_div(-n, d); }
i64 floor_div64(i64 n, i64 d)  // d > 0
{
    i64 q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

// ---- Bézier curves -----------------------------------------------------------

// The point at parameter u of the Bézier curve of the n control points:
// the Bernstein weights of degree n - 1 fall off fast on both sides of their
// largest one (near k = u (n - 1)), so only the weights that still count are
// computed, from that one outwards. Costs O(sqrt(n)) per point.
void bezier_point(const int* xs, const int* ys, int n, double u, double& px, double& py)
{
    const int deg = n - 1;
    if (n <= 16) {
        // Few points: de Casteljau's repeated interpolation.
        double bx[16], by[16];
        for (int i = 0; i < n; ++i) bx[i] = xs[i], by[i] = ys[i];
        for (int level = n - 1; level > 0; --level)
            for (int i = 0; i < level; ++i) {
                bx[i] += (bx[i + 1] - bx[i]) * u;
                by[i] += (by[i + 1] - by[i]) * u;
            }
        px = bx[0], py = by[0];
        return;
    }
    if (u <= 0) {
        px = xs[0], py = ys[0];
        return;
    }
    if (u >= 1) {
        px = xs[deg], py = ys[deg];
        return;
    }
    const int mode = std::clamp(static_cast<int>(std::floor(u * (deg + 1))), 0, deg);
    const double lu = std::log(u), lv = std::log1p(-u);
    const double w0 = std::exp(std::lgamma(deg + 1.0) - std::lgamma(mode + 1.0) - std::lgamma(deg - mode + 1.0) +
                               mode * lu + (deg - mode) * lv);
    const double ratio = u / (1 - u);
    double sx = w0 * xs[mode], sy = w0 * ys[mode], sw = w0;
    double w = w0;
    for (int k = mode; k < deg; ++k) {  // upwards: w(k+1) = w(k) (deg-k)/(k+1) u/(1-u)
        w *= static_cast<double>(deg - k) / (k + 1) * ratio;
        if (w < 1e-18 * sw) break;
        sx += w * xs[k + 1], sy += w * ys[k + 1], sw += w;
    }
    w = w0;
    for (int k = mode; k > 0; --k) {  // downwards
        w *= static_cast<double>(k) / (deg - k + 1) / ratio;
        if (w < 1e-18 * sw) break;
        sx += w * xs[k - 1], sy += w * ys[k - 1], sw += w;
    }
    // The weights sum to 1; dividing by what was summed removes the error
    // of the first weight.
    px = sx / sw, py = sy / sw;
}

i64 to_pixel(double v) { return static_cast<i64>(std::llround(std::clamp(v, -1e12, 1e12))); }

}  // namespace

void blend_span(std::uint32_t* p, std::size_t n, Color c, const Format& f)
{
    const Paint paint(c, f);
    if (paint.visible()) paint.span(p, n);
}

Rect point(const Target& t, long long x, long long y, Color c)
{
    Canvas cv(t, c);
    if (!cv.empty()) cv.pixel(x, y);
    return cv.touched;
}

Rect line(const Target& t, long long x1, long long y1, long long x2, long long y2, Color c)
{
    Canvas cv(t, c);
    if (cv.empty()) return {};
    if (y1 == y2) {
        cv.span(y1, std::min(x1, x2), std::max(x1, x2));
        return cv.touched;
    }
    if (x1 == x2) {
        // A column, as programs draw bars and ramps: one pixel a row.
        if (x1 < cv.x0 || x1 >= cv.x1) return {};
        const i64 ya = std::max(std::min(y1, y2), cv.y0), yb = std::min(std::max(y1, y2), cv.y1 - 1);
        for (i64 y = ya; y <= yb; ++y) cv.paint.pixel(t.row(y) + x1);
        if (ya <= yb) cv.mark(x1, ya, x1 + 1, yb + 1);
        return cv.touched;
    }
    if (cv.paint.opaque() && cv.inside(x1, y1) && cv.inside(x2, y2)) {
        // Both ends inside, so every pixel is: the pixels segment() gives,
        // stepped by a pointer and stored.
        opaque_segment(cv, x1, y1, x2, y2);
        cv.mark(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
        return cv.touched;
    }
    // The segment gives only pixels inside the clip; the touched rectangle
    // is that of its ends.
    bool drawn = false;
    segment(cv, x1, y1, x2, y2, [&](i64 x, i64 y) {
        cv.paint.pixel(cv.t.row(y) + x);
        drawn = true;
    });
    if (drawn)
        cv.mark(std::max(std::min(x1, x2), cv.x0), std::max(std::min(y1, y2), cv.y0),
                std::min(std::max(x1, x2) + 1, cv.x1), std::min(std::max(y1, y2) + 1, cv.y1));
    return cv.touched;
}

Rect filled_rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || w <= 0 || h <= 0) return {};
    const i64 xa = std::max(x, cv.x0), xb = std::min(x + w, cv.x1);
    const i64 ya = std::max(y, cv.y0), yb = std::min(y + h, cv.y1);
    for (i64 row = ya; row < yb; ++row) cv.span(row, xa, xb - 1);
    return cv.touched;
}

Rect rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || w <= 0 || h <= 0) return {};
    const i64 x2 = x + w - 1, y2 = y + h - 1;
    // Four sides that do not overlap.
    cv.span(y, x, x2);
    if (h > 1) cv.span(y2, x, x2);
    const i64 ya = std::max(y + 1, cv.y0), yb = std::min(y2 - 1, cv.y1 - 1);
    for (i64 row = ya; row <= yb; ++row) {
        cv.pixel(x, row);
        if (w > 1) cv.pixel(x2, row);
    }
    return cv.touched;
}

Rect circle(const Target& t, long long cx, long long cy, long long r, Color c)
{
    Canvas cv(t, c);
    if (!cv.empty() && cv.paint.opaque() && r > 0 && r < (i64{1} << 30) && cv.inside(cx - r, cy - r) &&
        cv.inside(cx + r, cy + r)) {
        // Wholly inside and opaque: the midpoint method's eight octants
        // stored straight (a pixel two octants share is stored twice, which
        // changes nothing); the same pixels as the row by row tracing.
        const std::uint32_t v = cv.paint.value();
        std::uint32_t* centre = t.row(cy) + cx;
        const std::ptrdiff_t pitch = t.pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
        i64 x = 0, y = r, d = 1 - r;
        while (x <= y) {
            const std::ptrdiff_t xp = x * pitch, yp = y * pitch;
            centre[yp + x] = v, centre[yp - x] = v, centre[-yp + x] = v, centre[-yp - x] = v;
            centre[xp + y] = v, centre[xp - y] = v, centre[-xp + y] = v, centre[-xp - y] = v;
            ++x;
            if (d < 0) {
                d += 2 * x + 1;
            } else {
                --y;
                d += 2 * (x - y) + 1;
            }
        }
        cv.mark(cx - r, cy - r, cx + r + 1, cy + r + 1);
        return cv.touched;
    }
    return draw_ellipse(t, cx, cy, r, r, c, false);
}

Rect filled_circle(const Target& t, long long cx, long long cy, long long r, Color c)
{
    return draw_ellipse(t, cx, cy, r, r, c, true);
}

Rect ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry, Color c)
{
    return draw_ellipse(t, cx, cy, rx, ry, c, false);
}

Rect filled_ellipse(const Target& t, long long cx, long long cy, long long rx, long long ry, Color c)
{
    return draw_ellipse(t, cx, cy, rx, ry, c, true);
}

Rect polygon(const Target& t, const int* xs, const int* ys, int n, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || !xs || !ys || n < 1) return {};
    PixelSet set(cv, *std::min_element(xs, xs + n), *std::min_element(ys, ys + n), *std::max_element(xs, xs + n),
                 *std::max_element(ys, ys + n));
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        set.add_segment(xs[i], ys[i], xs[j], ys[j]);
    }
    return cv.touched;
}

Rect filled_polygon(const Target& t, const int* xs, const int* ys, int n, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || !xs || !ys || n < 1) return {};
    // Coordinates within 2^20 keep twice the crossing's numerator in 64 bits.
    bool small = true;
    for (int i = 0; i < n; ++i) small = small && std::abs(xs[i]) <= (1 << 20) && std::abs(ys[i]) <= (1 << 20);
    // Twice x = xa + (y - ya) (xb - xa) / (yb - ya), rounded down, so that
    // each end of a pair can be rounded inwards.
    auto crossing = [small](i64 xa, i64 ya, i64 xb, i64 yb, i64 y) {
        if (small) return floor_div64(2 * (xa * (yb - ya) + (y - ya) * (xb - xa)), yb - ya);
        const i128 num = static_cast<i128>(xa) * (yb - ya) + static_cast<i128>(y - ya) * (xb - xa);
        return floor_div(2 * num, yb - ya);
    };
    // Where the edges cross row y (an edge covers the rows ymin <= y <
    // ymax), sorted: paired left to right, the pixels between whose centres
    // lie inside.
    auto crossings = [&](i64 y, std::vector<i64>& cross) {
        cross.clear();
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            i64 xa = xs[i], ya2 = ys[i], xb = xs[j], yb2 = ys[j];
            if (ya2 == yb2) continue;
            if (ya2 > yb2) std::swap(xa, xb), std::swap(ya2, yb2);
            if (y < ya2 || y >= yb2) continue;
            cross.push_back(crossing(xa, ya2, xb, yb2, y));
        }
        std::sort(cross.begin(), cross.end());
    };
    i64 ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) ymin = std::min<i64>(ymin, ys[i]), ymax = std::max<i64>(ymax, ys[i]);
    const i64 ya = std::max(ymin, cv.y0), yb = std::min(ymax, cv.y1 - 1);
    std::vector<i64> cross;
    if (cv.paint.opaque()) {
        // Storing a pixel twice changes nothing: the inside's runs, then the
        // outline over them.
        cross.reserve(static_cast<std::size_t>(n));
        for (i64 y = ya; y <= yb; ++y) {
            crossings(y, cross);
            for (std::size_t k = 0; k + 1 < cross.size(); k += 2)
                cv.span(y, -((-cross[k]) >> 1), cross[k + 1] >> 1);  // halves rounded inwards
        }
        const std::uint32_t v = cv.paint.value();
        for (int i = 0; i < n; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            i64 lx = cv.x1, ly = cv.y1, hx = -1, hy = -1;
            segment(cv, xs[i], ys[i], xs[j], ys[j], [&](i64 x, i64 y) {
                cv.t.row(y)[x] = v;
                lx = std::min(lx, x), ly = std::min(ly, y), hx = std::max(hx, x), hy = std::max(hy, y);
            });
            if (hx >= 0) cv.mark(lx, ly, hx + 1, hy + 1);
        }
        return cv.touched;
    }
    // The outline's pixels, sorted by row then column.
    std::vector<std::uint64_t> outline;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 == n ? 0 : i + 1;
        segment(cv, xs[i], ys[i], xs[j], ys[j], [&](i64 x, i64 y) {
            outline.push_back(static_cast<std::uint64_t>(y - cv.y0) << 32 | static_cast<std::uint64_t>(x - cv.x0));
        });
    }
    std::sort(outline.begin(), outline.end());
    struct Run {
        i64 lo, hi;
    };
    std::vector<Run> runs;
    std::size_t next = 0;  // the first outline pixel not yet merged
    for (i64 y = ya; y <= yb; ++y) {
        runs.clear();
        crossings(y, cross);
        for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
            const i64 left = ceil_div(cross[k], 2), right = floor_div(cross[k + 1], 2);
            if (left <= right) runs.push_back({left, right});
        }
        // With the outline's pixels of the row, merged so that each pixel
        // is painted once.
        const std::uint64_t row = static_cast<std::uint64_t>(y - cv.y0);
        while (next < outline.size() && outline[next] >> 32 < row) ++next;
        for (; next < outline.size() && outline[next] >> 32 == row; ++next) {
            const i64 x = static_cast<i64>(outline[next] & 0xFFFFFFFFu) + cv.x0;
            runs.push_back({x, x});
        }
        if (runs.empty()) continue;
        std::sort(runs.begin(), runs.end(), [](const Run& p, const Run& q) { return p.lo < q.lo; });
        Run cur = runs[0];
        for (std::size_t k = 1; k < runs.size(); ++k) {
            if (runs[k].lo <= cur.hi + 1) {
                cur.hi = std::max(cur.hi, runs[k].hi);
            } else {
                cv.span(y, cur.lo, cur.hi);
                cur = runs[k];
            }
        }
        cv.span(y, cur.lo, cur.hi);
    }
    return cv.touched;
}

Rect bezier(const Target& t, const int* xs, const int* ys, int n, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || !xs || !ys || n < 2) return {};
    // Enough steps that each segment of the curve is about two pixels long
    // (the control polygon is longer than the curve), within bounds that
    // keep the cost linear in the number of points.
    double length = 0;
    for (int i = 1; i < n; ++i)
        length += std::hypot(static_cast<double>(xs[i]) - xs[i - 1], static_cast<double>(ys[i]) - ys[i - 1]);
    const int steps = static_cast<int>(std::clamp(length / 2.0, 8.0, 2000.0));
    // The curve lies within its control points' bounding box.
    PixelSet set(cv, *std::min_element(xs, xs + n), *std::min_element(ys, ys + n), *std::max_element(xs, xs + n),
                 *std::max_element(ys, ys + n));
    i64 px = xs[0], py = ys[0];
    for (int s = 1; s <= steps; ++s) {
        double fx, fy;
        bezier_point(xs, ys, n, static_cast<double>(s) / steps, fx, fy);
        const i64 qx = to_pixel(fx), qy = to_pixel(fy);
        set.add_segment(px, py, qx, qy);
        px = qx, py = qy;
    }
    return cv.touched;
}

}  // namespace piq::raster
