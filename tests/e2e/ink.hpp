// What is drawn where, in a window's picture on a black background.
#pragma once

#include <chrono>
#include <vector>

#include "harness.hpp"

namespace ink {

// The smallest rectangle holding every pixel that is not black inside
// [x0, x1) x [y0, y1); empty (x1 < x0) when there is none.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive corners
    bool empty() const { return x1 < x0; }
};

inline Box box(const harness::Image& im, int x0, int y0, int x1, int y1)
{
    Box b{x1, y1, -1, -1};
    for (int y = y0; y < y1 && y < im.height; ++y)
        for (int x = x0; x < x1 && x < im.width; ++x)
            if (im.at(x, y) != 0) {
                if (x < b.x0) b.x0 = x;
                if (y < b.y0) b.y0 = y;
                if (x > b.x1) b.x1 = x;
                if (y > b.y1) b.y1 = y;
            }
    return b;
}

// Pixels of a colour inside [x0, x1) x [y0, y1).
inline int count(const harness::Image& im, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    int n = 0;
    for (int y = y0; y < y1 && y < im.height; ++y)
        for (int x = x0; x < x1 && x < im.width; ++x) n += im.at(x, y) == rgb;
    return n;
}

// The lines of text of a picture: each run of rows holding ink, with the
// right end of its ink.
struct Line {
    int top, bottom, right;
};

inline std::vector<Line> lines(const harness::Image& im, int x0, int y0, int x1, int y1)
{
    std::vector<Line> found;
    bool in_line = false;
    for (int y = y0; y < y1 && y < im.height; ++y) {
        int right = -1;
        for (int x = x0; x < x1 && x < im.width; ++x)
            if (im.at(x, y) != 0) right = x;
        if (right < 0) {
            in_line = false;
            continue;
        }
        if (!in_line) found.push_back({y, y, right});
        in_line = true;
        found.back().bottom = y;
        if (right > found.back().right) found.back().right = right;
    }
    return found;
}

// The same rectangle of two pictures, pixel for pixel.
inline bool same(const harness::Image& a, const harness::Image& b, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

inline double since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace ink
