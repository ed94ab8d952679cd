// A pointer move that the harness does not make: to a place of the screen
// before the program's window exists, so that the program starts with the
// pointer off its window and sees no motion before the test's own.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "harness.hpp"

namespace pointer {

// Puts the pointer at (x, y) of the screen (the root window).
inline void park(harness::XServer& server, int x, int y)
{
    ::Display* d = server.display();
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XSync(d, False);
}

}  // namespace pointer
