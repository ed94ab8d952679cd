// weston for program tests (see wayland_compositor.hpp).
#include "wayland_compositor.hpp"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

Weston::Weston(harness::XServer& x) : x_(x)
{
    char pattern[] = "/tmp/piq-wayland-XXXXXX";  // mode 0700, as Wayland wants
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "cannot make a runtime directory";
        return;
    }
    runtime_ = pattern;
    ::Display* d = x.display();
    if (!d) return;
    // weston's X11 back end builds its keymap from the server's XKB rule
    // names: a French layout there gives weston a French keyboard.
    const char names[] = "evdev\0pc105\0fr\0\0";
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_XKB_RULES_NAMES", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(names), sizeof names);
    XSync(d, False);

    pid_ = fork();
    if (pid_ == 0) {
        int log = open((runtime_ + "/weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        dup2(log, 1);
        dup2(log, 2);
        setenv("DISPLAY", x.name().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
               "--socket=piq", "--idle-time=0", "--no-config", static_cast<char*>(nullptr));
        _exit(127);
    }
    auto start = Clock::now();
    while (since(start) < 15 && !(window_ = find_output())) {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        pause_ms(50);
    }
    if (!window_ || !fs::exists(runtime_ + "/piq")) {
        ADD_FAILURE() << "weston did not start:\n" << log();
        window_ = 0;
        return;
    }
    // Keys go to weston's window; the pointer rests on weston's panel, above
    // any window it places, so that its cursor hides nothing.
    XSetInputFocus(d, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeMotionEvent(d, DefaultScreen(d), 700, 8, CurrentTime);
    XSync(d, False);
}

Weston::~Weston()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) pause_ms(20);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    std::error_code ec;
    if (!runtime_.empty()) fs::remove_all(runtime_, ec);
}

std::string Weston::log() const { return read_file(runtime_ + "/weston.log"); }

harness::Options Weston::program_options(const std::string& compat_dir) const
{
    harness::Options o;
    // No X display (an empty DISPLAY counts as none): the library itself
    // must choose SDL's Wayland driver.
    o.env["DISPLAY"] = "";
    o.env["WAYLAND_DISPLAY"] = "piq";
    o.env["XDG_RUNTIME_DIR"] = runtime_;
    if (!compat_dir.empty()) o.env["LD_LIBRARY_PATH"] = compat_dir;
    // There is no graphics device here (no /dev/dri): SDL 3 asks Mesa for
    // EGL on Wayland, and Mesa warns on standard error that it finds none,
    // tries its Vulkan-based driver and says it failed, before it falls back
    // to drawing in software. Those are Mesa's notes about this machine, not
    // the program's output: Mesa is asked for software drawing at once.
    o.env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    // In the sanitizer build, memory errors are still caught, but not leaks:
    // at exit the Wayland stack under SDL 2 (libwayland-client, libdecor and
    // the plugin it loads and unloads) leaves blocks whose stacks end in
    // unloaded code, which no suppression can name. The library's own leaks
    // are checked by every other test, on both SDL 1.2 implementations.
    const char* asan = std::getenv("ASAN_OPTIONS");
    o.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
    return o;
}

harness::Image Weston::grab() const { return harness::grab_window(x_, window_); }

void Weston::tap(unsigned keycode, bool shift) const
{
    ::Display* d = x_.display();
    const unsigned shift_key = 50;  // Shift_L
    if (shift) XTestFakeKeyEvent(d, shift_key, True, CurrentTime);
    XTestFakeKeyEvent(d, keycode, True, CurrentTime);
    XTestFakeKeyEvent(d, keycode, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(d, shift_key, False, CurrentTime);
    XSync(d, False);
    pause_ms(20);
}

harness::Window Weston::find_output() const
{
    ::Display* d = x_.display();
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    ::Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XClassHint hint{};
        XWindowAttributes a{};
        if (XGetClassHint(d, children[i], &hint)) {
            if (hint.res_class && std::string(hint.res_class) == "Weston Compositor" &&
                XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
    }
    if (children) XFree(children);
    return found;
}
