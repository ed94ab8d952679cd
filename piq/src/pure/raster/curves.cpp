// Bézier curves (see raster.hpp).
#include "pure/raster/canvas.hpp"

namespace piq::raster {

using namespace detail;

namespace {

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
