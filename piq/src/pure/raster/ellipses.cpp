// Ellipses and circles (see raster.hpp).
#include "pure/raster/canvas.hpp"

namespace piq::raster {

using namespace detail;

namespace {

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

}  // namespace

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

}  // namespace piq::raster
