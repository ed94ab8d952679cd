// wait_variants' four screens, told apart in a picture of its window.
#pragma once

#include <unistd.h>

#include <chrono>
#include <vector>

#include "harness.hpp"
#include "ink.hpp"

namespace wait_variants {

// Which screen is shown, told by its lines: screen 4 has four; the second
// line is long for "appuyant sur une touche du clavier" (screens 1 and 3),
// short for "cliquant sur la souris" (screen 2); the third is long for
// "attendant quelques secondes." (1), short for "cliquant sur la souris."
// (3). 0: none of them (a screen left over, or a mix).
inline int screen(const harness::Image& im)
{
    std::vector<ink::Line> lines = ink::lines(im, 0, 0, 640, 480);
    auto long_line = [](const ink::Line& l) { return l.right > 195; };
    if (lines.size() == 4) return long_line(lines[1]) && long_line(lines[3]) ? 4 : 0;
    if (lines.size() != 3) return 0;
    if (long_line(lines[1])) return long_line(lines[2]) ? 1 : 3;
    return long_line(lines[2]) ? 2 : 0;
}

// Waits until the screen is shown; the time it took, or -1.
inline double wait_screen(harness::Program& p, int wanted, double timeout)
{
    auto start = std::chrono::steady_clock::now();
    while (ink::since(start) < timeout) {
        if (screen(p.grab()) == wanted) return ink::since(start);
        usleep(20000);
    }
    return -1;
}

}  // namespace wait_variants
