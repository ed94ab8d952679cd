// Polygons, outlined and filled (see raster.hpp).
#include "pure/raster/canvas.hpp"

namespace piq::raster {

using namespace detail;

namespace {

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

}  // namespace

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

}  // namespace piq::raster
