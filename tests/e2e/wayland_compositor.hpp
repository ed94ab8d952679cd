// A Wayland compositor for program tests: weston, nested in the test's X
// server through its X11 back end (which gives it a seat: keyboard and
// pointer), drawing with pixman (exact pixels) into a 1024 x 768 window of
// that server, with a French keyboard layout. Kept apart from the tests
// because Xlib's macros clash with GoogleTest's.
#pragma once

#include <sys/types.h>

#include <string>

#include "harness.hpp"

class Weston {
public:
    explicit Weston(harness::XServer& x);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool ready() const { return window_ != 0; }
    std::string log() const;  // what weston wrote

    // The environment of a program that has only this Wayland display.
    // `compat_dir`, when not empty, is where its sdl12-compat library is.
    harness::Options program_options(const std::string& compat_dir) const;

    // What weston's window shows now.
    harness::Image grab() const;

    // A key of the (French) keyboard, by X keycode, pressed and released.
    void tap(unsigned keycode, bool shift = false) const;

private:
    // weston's window: the viewable top-level window of its class.
    harness::Window find_output() const;

    harness::XServer& x_;
    std::string runtime_;
    pid_t pid_ = -1;
    harness::Window window_ = 0;
};
