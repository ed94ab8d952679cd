// The library's one rectangle: what a drawing changed, the part of a buffer
// that drawing may change, what a present shows. SDL's own SDL_Rect (16-bit
// position and size) is made from it only where an SDL call takes one.
#pragma once

#include <algorithm>

namespace piq {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 <= x < x1, y0 <= y < y1
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // Grows to the smallest rectangle that holds both this one and r (an
    // empty r changes nothing; an empty rectangle becomes r).
    void cover(const Rect& r)
    {
        if (r.empty()) return;
        if (empty()) {
            *this = r;
            return;
        }
        x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
    }
};

}  // namespace piq
