// The parts of the back buffer that changed: a short list of rectangles,
// merged as they come, that turns into "everything" once it covers about
// half of the buffer (past that one whole present costs less than many
// small ones). Adding is cheap enough to follow every drawing call.
#pragma once

#include <cstddef>
#include <vector>

#include "pure/rect.hpp"

namespace piq {

class Damage {
public:
    // The buffer's size; forgets everything.
    void reset(int width, int height);
    // A rectangle that changed (clipped to the buffer here).
    void add(Rect r);
    // Everything changed.
    void add_all() { all_ = true; }
    bool all() const { return all_; }
    bool none() const { return !all_ && rects_.empty(); }
    // The rectangles, when not everything.
    const std::vector<Rect>& rects() const { return rects_; }
    // r was shown: forgets what lies wholly inside it (what r only
    // partly covers stays, to be shown again whole).
    void remove_within(const Rect& r);
    void clear()
    {
        rects_.clear();
        covered_ = 0;
        all_ = false;
    }

private:
    static constexpr std::size_t max_rects = 48;
    int width_ = 0, height_ = 0;
    std::vector<Rect> rects_;
    long long covered_ = 0;  // the sum of the rectangles' areas
    bool all_ = false;
};

}  // namespace piq
