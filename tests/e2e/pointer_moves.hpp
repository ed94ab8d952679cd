// Pointer moves that the harness's move() does not make: a flood of
// motions sent as fast as the X server takes them (move() waits after each
// one), and a move of the pointer on the screen before any window exists.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "harness.hpp"

namespace pointer {

// Sends n motions over the program's window, zigzagging inside the
// rectangle (x, y, width, height) of window pixels, then waits until the
// X server has handled them.
inline void flood(harness::XServer& server, harness::Program& p, int n, int x, int y,
                            int width, int height)
{
    ::Display* d = server.display();
    int root_x = 0, root_y = 0;
    ::Window child;
    XTranslateCoordinates(d, p.drawable(), DefaultRootWindow(d), 0, 0, &root_x, &root_y, &child);
    for (int i = 0; i < n; ++i)
        XTestFakeMotionEvent(d, DefaultScreen(d), root_x + x + i % width,
                             root_y + y + (i / width % 2 ? height - 1 - i % height : i % height),
                             CurrentTime);
    XSync(d, False);
}

// Puts the pointer at (x, y) of the screen (the root window).
inline void park(harness::XServer& server, int x, int y)
{
    ::Display* d = server.display();
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XSync(d, False);
}

}  // namespace pointer
