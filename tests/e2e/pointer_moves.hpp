// A pointer move that the harness does not make: to a place of the screen
// before the program's window exists, so that the program starts with the
// pointer off its window and sees no motion before the test's own.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <string>

#include "harness.hpp"

namespace pointer {

// Puts the pointer at (x, y) of the screen (the root window).
inline void park(harness::XServer& server, int x, int y)
{
    ::Display* d = server.display();
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XSync(d, False);
}

// Starts the program with the pointer off its window (at the bottom right of
// the screen), so that no motion comes before the test's own, and waits for
// its window.
struct StartedAway {
    harness::XServer x;
    std::unique_ptr<harness::Program> program;
    StartedAway(const std::string& name, const harness::FirstWindow& window)
    {
        park(x, 1000, 740);
        program = std::make_unique<harness::Program>(x, name);
        harness::opened(*program, window);
    }
};

}  // namespace pointer
