// A flood of pointer motions, sent as fast as the X server takes them (the
// harness's move() waits after each one, which a flood must not do).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "harness.hpp"

namespace flood {

// Sends n motions over the program's window, zigzagging inside the
// rectangle (x, y, width, height) of window pixels, then waits until the
// X server has handled them.
inline void pointer_motions(harness::XServer& server, harness::Program& p, int n, int x, int y,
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

}  // namespace flood
