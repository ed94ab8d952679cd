// Lines (see raster.hpp).
#include "pure/raster/canvas.hpp"

namespace piq::raster {

using namespace detail;

namespace {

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

}  // namespace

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

}  // namespace piq::raster
