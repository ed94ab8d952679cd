// The changed parts of the back buffer (see damage.hpp).
#include "pure/damage.hpp"

#include <algorithm>
#include <vector>

namespace piq {

namespace {

Rect bounding(const Rect& a, const Rect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool inside(const Rect& in, const Rect& out)
{
    return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

// Two rectangles are kept as one when that adds little that did not
// change: a run of points along a row or a column, boxes drawn over each
// other.
bool worth_merging(const Rect& a, const Rect& b)
{
    return bounding(a, b).area() <= a.area() + b.area() + 64;
}

}  // namespace

void Damage::reset(int width, int height)
{
    width_ = width;
    height_ = height;
    clear();
}

void Damage::add(Rect r)
{
    if (all_) return;
    r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width_), r.y1 = std::min(r.y1, height_);
    if (r.empty()) return;
    // The last rectangle first: drawing calls come in runs at one place.
    if (!rects_.empty()) {
        Rect& last = rects_.back();
        if (inside(r, last)) return;
        if (worth_merging(last, r)) {
            covered_ -= last.area();
            last = bounding(last, r);
            covered_ += last.area();
            if (2 * covered_ > static_cast<long long>(width_) * height_) add_all();
            return;
        }
    }
    for (const Rect& k : rects_)
        if (inside(r, k)) return;
    rects_.push_back(r);
    covered_ += r.area();
    if (rects_.size() > max_rects) {
        // Too many pieces: one rectangle round them all.
        Rect all = rects_.front();
        for (const Rect& k : rects_) all = bounding(all, k);
        rects_.assign(1, all);
        covered_ = all.area();
    }
    if (2 * covered_ > static_cast<long long>(width_) * height_) add_all();
}

void Damage::remove_within(const Rect& r)
{
    auto inside = [&r](const Rect& d) { return d.x0 >= r.x0 && d.y0 >= r.y0 && d.x1 <= r.x1 && d.y1 <= r.y1; };
    if (all_) {
        if (inside(Rect{0, 0, width_, height_})) clear();
        return;
    }
    std::erase_if(rects_, inside);
    covered_ = 0;
    for (const Rect& d : rects_) covered_ += d.area();
}

}  // namespace piq
