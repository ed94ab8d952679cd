// How soon a program's window goes away. A program that ends frees its
// window first; what follows (the process's own end, and under the
// sanitizers the leak check) takes a time of its own that the user does not
// see, so promptness is measured on the window.
#pragma once

#include <chrono>
#include <thread>

#include "harness.hpp"

namespace window {

// Seconds from `since` until the program's window no longer exists, or -1
// when it is still there after the time-out.
inline double gone_after(harness::Program& p, std::chrono::steady_clock::time_point since,
                         double timeout_seconds = 5)
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        int width = 0, height = 0;
        p.size(&width, &height);  // 0 x 0 once the window is destroyed
        double elapsed = std::chrono::duration<double>(Clock::now() - since).count();
        if (width == 0) return elapsed;
        if (elapsed > timeout_seconds) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace window
