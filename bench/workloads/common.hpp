// What every workload shares: the clock, the per-frame event drain and the
// result line.
#pragma once

#include <piq.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace workload {

// Seconds from a monotonic clock.
inline double now_s()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Takes every pending event, as a program's loop does at the start of a
// frame. (A window close ends the program inside the library.)
inline void drain_events()
{
    while (PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != PIQ_NONE) {
    }
}

// A positive count from argv[index], or the default.
inline int count_argument(int argc, char** argv, int index, int fallback)
{
    if (argc <= index) return fallback;
    int n = std::atoi(argv[index]);
    if (n <= 0) {
        std::fprintf(stderr, "usage: %s [FRAMES]\n", argv[0]);
        std::exit(2);
    }
    return n;
}

}  // namespace workload
