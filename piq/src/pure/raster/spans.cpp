// Points, rectangles and spans (see raster.hpp).
#include "pure/raster/canvas.hpp"

namespace piq::raster {

using namespace detail;

// Nothing is clipped here, so the caller must make sure that all n pixels from p on may be
// written.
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

Rect filled_rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || w <= 0 || h <= 0) return {};
    const i64 xa = std::max(x, cv.x0), xb = std::min(x + w, cv.x1);
    const i64 ya = std::max(y, cv.y0), yb = std::min(y + h, cv.y1);
    // Outside the clip xb - xa can be negative, which would wrap to a huge size_t below.
    if (xa >= xb || ya >= yb) return {};
    // Clipped once for all its rows, which go straight to the paint.
    for (i64 row = ya; row < yb; ++row) cv.paint.span(t.row(row) + xa, static_cast<std::size_t>(xb - xa));
    // The rows bypassed cv.span, so the changed area is recorded here by hand.
    cv.mark(xa, ya, xb, yb);
    return cv.touched;
}

Rect rectangle(const Target& t, long long x, long long y, long long w, long long h, Color c)
{
    Canvas cv(t, c);
    if (cv.empty() || w <= 0 || h <= 0) return {};
    const i64 x2 = x + w - 1, y2 = y + h - 1;
    // Four sides that do not overlap.
    cv.span(y, x, x2);
    // With h = 1, y2 equals y, and a translucent colour would be blended twice.
    if (h > 1) cv.span(y2, x, x2);
    // The corners belong to the horizontal sides: y = 10, h = 4 leaves rows 11 and 12, h = 2 none.
    const i64 ya = std::max(y + 1, cv.y0), yb = std::min(y2 - 1, cv.y1 - 1);
    for (i64 row = ya; row <= yb; ++row) {
        cv.pixel(x, row);
        if (w > 1) cv.pixel(x2, row);
    }
    return cv.touched;
}

}  // namespace piq::raster
