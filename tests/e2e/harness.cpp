// Program-test harness (see harness.hpp).
#include "harness.hpp"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Windows come and go while we look at them: ignore Xlib's errors about
// windows that no longer exist instead of ending the test process.
int ignore_x_errors(::Display*, XErrorEvent*) { return 0; }

// Keys that tests never press, and the letters that tests type that the
// keymap lacks. Binding them before any program starts makes them arrive
// exactly (remapping on the fly leaves SDL a stale map). They must be keys
// both SDL 1.2 implementations know: SDL 2 (under sdl12-compat) sends no
// event at all for a keycode it has no scancode for. 191-202 are F13-F24 of
// Xvfb's default map; 148 and 163 its Calculator and Mail keys.
const int spare_keycodes[] = {191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 148, 163};
// Each pair is one key's plain and shifted symbol. The XServer constructor gives pair i to
// spare_keycodes[i], so both tables need matching lengths: 14 pairs for 14 keycodes. A new letter
// needs a new spare key too.
const KeySym extra_keysyms[][2] = {
    {XK_eacute, XK_Eacute},         {XK_egrave, XK_Egrave},         {XK_agrave, XK_Agrave},
    {XK_ccedilla, XK_Ccedilla},     {XK_ugrave, XK_Ugrave},         {XK_ecircumflex, XK_Ecircumflex},
    {XK_acircumflex, XK_Acircumflex}, {XK_icircumflex, XK_Icircumflex}, {XK_ocircumflex, XK_Ocircumflex},
    {XK_ucircumflex, XK_Ucircumflex}, {XK_ediaeresis, XK_Ediaeresis}, {XK_idiaeresis, XK_Idiaeresis},
    {0x13bd /* oe */, 0x13bc /* OE */}, {0x20ac /* EuroSign */, 0x20ac},
};

// Reads what is available from a non-blocking descriptor.
void read_available(int fd, std::string& into)
{
    // A descriptor of -1 comes from a failed spawn: there is nothing to read.
    if (fd < 0) return;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // Zero (the writer is gone) and -1 (nothing there for now) both end the read. This relies
        // on O_NONBLOCK, set in spawn: on a blocking descriptor the call would wait for the
        // program to write more.
        return;
    }
}

// The defaults double as the failure value: callers take a pid of 0 or less as "not started".
struct Spawned {
    pid_t pid = -1;
    int out = -1, err = -1;
};

Spawned spawn(const std::vector<std::string>& program, const std::string& dir, const std::string& display,
              const Options& options)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(out[1]);
        close(err[0]);
        close(err[1]);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        if (chdir(dir.c_str()) != 0) _exit(126);
        // The library chooses the video driver from the displays it finds.
        unsetenv("SDL_VIDEODRIVER");
        if (display.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", display.c_str(), 1);
        }
        if (options.disk_audio) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", (dir + "/audio.raw").c_str(), 1);
            setenv("SDL_DISKAUDIODELAY", "23", 1);
        }
        for (const auto& [key, value] : options.env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<std::string> words = options.wrapper;
        words.insert(words.end(), program.begin(), program.end());
        words.insert(words.end(), options.args.begin(), options.args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    return {pid, out[0], err[0]};
}

// Makes the private directory that the program runs in; the caller removes it. An empty result
// means that it could not be made.
std::string make_directory(const Options& options)
{
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/piq-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return {};
    std::string dir = made;
    if (options.with_data) {
        // Without an error_code this copy throws when data is missing, while the copy of gpl.txt
        // below may fail silently.
        fs::copy(run_dir() + "/data", dir + "/data", fs::copy_options::recursive);
        std::error_code ec;
        fs::copy_file(run_dir() + "/gpl.txt", dir + "/gpl.txt", ec);
    }
    // Runs last, so that a test can change or delete the copied files before the program starts.
    if (options.prepare) options.prepare(dir);
    return dir;
}

// Searches depth first, the window itself before its children, and gives 0 when nothing matches.
// With depth 2 from the root it looks at the root, the top-level windows and their direct
// children.
Window find_named(::Display* d, Window w, const std::string& title, int depth)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool same = title == name;
        XFree(name);
        if (same) return w;
    }
    if (depth == 0) return 0;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = find_named(d, children[i], title, depth - 1);
        if (children) XFree(children);
    }
    return found;
}

// False also for a window that is gone: ignore_x_errors lets the failed request return 0.
// IsViewable asks for more than being mapped: the ancestors must be mapped too.
bool viewable(::Display* d, Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

std::vector<Window> children_of(::Display* d, Window w)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    std::vector<Window> list;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        list.assign(children, children + n);
        if (children) XFree(children);
    }
    return list;
}

// Under Wine (scripts/test-windows): the programs are the .exe files of the
// Windows build, started as "wine NAME.exe"; PIQ_TEST_WINE names Wine's
// command and PIQ_TEST_WINE_PREFIX a Wine prefix made once, which each X
// server copies for its own programs (two X servers cannot share one).
const char* wine_command()
{
    const char* e = std::getenv("PIQ_TEST_WINE");
    return e && *e ? e : nullptr;
}

// The command that starts a program of the build.
std::vector<std::string> program_command(const std::string& name)
{
    if (const char* wine = wine_command()) return {wine, bin_dir() + "/" + name + ".exe"};
    return {bin_dir() + "/" + name};
}

// Wine writes a console program's line ends as \r\n: the tests read \n.
std::string unix_lines(std::string text)
{
    if (!wine_command()) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// A copy of the Wine prefix of PIQ_TEST_WINE_PREFIX (made once by
// scripts/test-windows; a copy takes a fraction of a second), which the
// programs started from now on use; "" (and a failure) when none.
std::string copy_wine_prefix()
{
    const char* model = std::getenv("PIQ_TEST_WINE_PREFIX");
    if (!model || !*model) {
        ADD_FAILURE() << "PIQ_TEST_WINE_PREFIX (a Wine prefix to copy) is not set";
        return {};
    }
    char pattern[] = "/tmp/piq-wine-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return {};
    std::string dir = made;
    std::string command = "cp -a '" + std::string(model) + "/.' '" + dir + "/'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "cannot copy the Wine prefix " << model;
    setenv("WINEPREFIX", dir.c_str(), 1);
    return dir;
}

// Stops the prefix's Wine server and removes the copy.
void remove_wine_prefix(const std::string& dir)
{
    std::string command = "WINEPREFIX='" + dir + "' wineserver -k 2>/dev/null";
    int stopped = std::system(command.c_str());
    (void)stopped;  // no server left is as good
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The prefix of the console programs this test process runs (no X server
// of their own), removed when it ends.
void console_wine_prefix()
{
    static std::string dir;
    if (!dir.empty()) {
        setenv("WINEPREFIX", dir.c_str(), 1);
        return;
    }
    dir = copy_wine_prefix();
    std::atexit([] { remove_wine_prefix(dir); });
}

}  // namespace

bool under_wine() { return wine_command() != nullptr; }

// The environment variable, when set, wins over the value built in, so the same test binary can
// run against programs in another directory.
std::string bin_dir()
{
    const char* e = std::getenv("PIQ_BIN_DIR");
    return e ? e : PIQ_BIN_DIR;
}

std::string run_dir()
{
    const char* e = std::getenv("PIQ_RUN_DIR");
    return e ? e : PIQ_RUN_DIR;
}

// Removes each copy of the notice, so that tests can compare the error output with "" even when
// audio goes to disk. Each pass erases at least the heading, so the loop ends.
std::string strip_audio_notice(const std::string& err)
{
    // "WARNING: You are using the SDL disk writer audio driver!\n Writing to file [F].\n"
    std::string s = err;
    const std::string head = "WARNING: You are using the SDL disk writer audio driver!\n";
    for (;;) {
        std::size_t at = s.find(head);
        if (at == std::string::npos) break;
        std::size_t end = s.find("].\n", at);
        // The 3 is the length of "].\n". If the second line was cut short, only the heading goes.
        end = end == std::string::npos ? at + head.size() : end + 3;
        s.erase(at, end - at);
    }
    return s;
}

namespace {

// A text as a C string literal would show it, so that line ends and
// invisible bytes are seen in a failure.
std::string quoted(const std::string& text)
{
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c == '\n') {
            q += "\\n";
        } else if (c == '\t') {
            q += "\\t";
        } else if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            q += hex;
        } else {
            q += static_cast<char>(c);
        }
    }
    return q + "\"";
}

}  // namespace

testing::AssertionResult ended_cleanly(const Result& r, const Output& out)
{
    std::string how;
    if (r.timed_out) {
        how = "it did not end: killed at the time-out";
    } else if (r.signal != 0) {
        how = "it was ended by signal " + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
    } else if (r.status != 0) {
        how = "exit status " + std::to_string(r.status) + ", not 0";
    }
    const bool out_differs = out && r.out != *out;
    if (how.empty() && !out_differs && r.err.empty()) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the program did not end cleanly:";
    if (!how.empty()) failure << "\n  " << how;
    failure << "\n  standard output " << quoted(r.out);
    if (out_differs) failure << ", not " << quoted(*out);
    failure << "\n  standard error " << quoted(r.err);
    if (!r.err.empty()) failure << ", not empty";
    return failure;
}

// ---- XServer -------------------------------------------------------------------

XServer::XServer(Manager manager)
{
    XSetErrorHandler(ignore_x_errors);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    auto start = Clock::now();
    while (seconds_since(start) < 15) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n <= 0) break;
            if (c == '\n') break;
            number += c;
        }
    }
    close(fds[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) {
        ADD_FAILURE() << "cannot connect to Xvfb " << name_;
        return;
    }
    if (wine_command()) {
        // Wine reads keys reliably from a whole layout, not from keys bound
        // one at a time: a French keyboard, which has é è ç à ù of its own.
        std::string command = "setxkbmap -display " + name_ + " fr";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "setxkbmap fr failed on " << name_;
        wine_prefix_ = copy_wine_prefix();
        if (manager == wine_window_manager) start_window_manager();
        return;
    }
    int i = 0;
    for (const auto& pair : extra_keysyms) {
        KeySym syms[2] = {pair[0], pair[1]};
        XChangeKeyboardMapping(display_, spare_keycodes[i++], 2, syms, 1);
    }
    XSync(display_, False);
}

// Under Wine, SDL's video shutdown waits two seconds for a window manager
// to withdraw the window when there is none: openbox runs on the server
// (it ends with it). Ready once it lists the windows it manages.
void XServer::start_window_manager()
{
    wm_pid_ = fork();
    if (wm_pid_ == 0) {
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("DISPLAY", name_.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    auto on_root = [&](Atom property) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, DefaultRootWindow(display_), property, 0, 1, False, XA_WINDOW, &type, &format,
                           &items, &left, &data);
        if (data) XFree(data);
        return property == clients ? type != None : items > 0;
    };
    for (auto start = Clock::now(); seconds_since(start) < 10; sleep_ms(50))
        if (on_root(check) && on_root(clients)) return;
    ADD_FAILURE() << "openbox did not start on " << name_;
}

XServer::~XServer()
{
    if (wm_pid_ > 0) {
        kill(wm_pid_, SIGTERM);
        int status;
        waitpid(wm_pid_, &status, 0);
    }
    if (!wine_prefix_.empty()) {
        remove_wine_prefix(wine_prefix_);
    }
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) sleep_ms(20);
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
}

// ---- Program ---------------------------------------------------------------------

Program::Program(XServer& x, const std::string& name, Options options) : x_(x)
{
    dir_ = make_directory(options);
    Spawned s = spawn(program_command(name), dir_, x.name(), options);
    pid_ = s.pid;
    out_fd_ = s.out;
    err_fd_ = s.err;
    if (pid_ <= 0) ADD_FAILURE() << "cannot start " << name;
}

Program::~Program()
{
    // A finished program has already been reaped and its pid may belong to another process, so it
    // must not be killed. An unfinished one is killed and reaped before its directory is removed.
    if (!finished_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status;
        waitpid(pid_, &status, 0);
    }
    if (out_fd_ >= 0) ::close(out_fd_);
    if (err_fd_ >= 0) ::close(err_fd_);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

// Called from the waiting loops as well as at the end: a full pipe would block the program in its
// write, and it would never finish.
void Program::drain()
{
    read_available(out_fd_, out_);
    read_available(err_fd_, err_);
}

// Also collects the output and, the first time it finds the program ended, its status. The status
// can be reaped only once, so finished_ and result_ keep it for later calls. A death by signal
// gives status -1 and the signal's number.
bool Program::running()
{
    drain();
    if (finished_) return false;
    int status;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        finished_ = true;
        result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return false;
    }
    return true;
}

Window Program::wait_window(const std::string& title, double timeout_seconds)
{
    ::Display* d = x_.display();
    auto start = Clock::now();
    while (seconds_since(start) < timeout_seconds) {
        Window w = find_named(d, DefaultRootWindow(d), title, 2);
        if (w && viewable(d, w)) {
            // Let the program draw and show its first picture.
            sleep_ms(250);
            drain();
            // SDL 2 (under sdl12-compat) may make its window anew once its
            // renderer starts, or for the program's first size: the first
            // one, titled already, then goes. The window is the one that
            // is still there.
            if (!viewable(d, w) || find_named(d, DefaultRootWindow(d), title, 2) != w) continue;
            // window_ and title_ are set together: drawable() uses the title to find the window
            // again when it has been replaced.
            window_ = w;
            title_ = title;
            // Simulated keys go to the window with the focus, and X refuses the focus to a window
            // that is not viewable, hence the check above.
            XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
            XSync(d, False);
            return w;
        }
        // No need to use up the timeout when the program has already ended.
        if (!running()) break;
        sleep_ms(20);
    }
    ADD_FAILURE() << "no window titled \"" << title << "\" appeared";
    return 0;
}

Window opened(Program& p, const FirstWindow& window, double timeout_seconds)
{
    Window w = p.wait_window(window.title, timeout_seconds);
    if (!w) return 0;
    // The icon title and size it settles at: SDL 2 may make its window
    // anew or resize it a moment after showing it, and under SDL 2 the
    // library sets the icon title once the window exists.
    std::string icon;
    int width = 0, height = 0;
    for (auto start = Clock::now(); seconds_since(start) < 2; sleep_ms(20)) {
        icon = p.icon_title();
        p.size(&width, &height);
        if ((icon == window.icon_title || under_wine()) && width == window.width && height == window.height) break;
    }
    // Windows has no icon title (Wine gives the X window the title as its
    // icon name): checked where there is one.
    if (!under_wine()) {
        EXPECT_EQ(icon, window.icon_title);
    }
    EXPECT_EQ(width, window.width);
    EXPECT_EQ(height, window.height);
    return p.window();
}

// Members are built in the order the class declares them, not the order written here: x must come
// before p, which uses it, and start before p for the time to include the program's launch.
Started::Started(const std::string& program, const FirstWindow& first, Options options, double timeout_seconds)
    : start(Clock::now()), p(x, program, std::move(options))
{
    window = opened(p, first, timeout_seconds);
}

std::string Program::icon_title()
{
    drawable();  // finds the window again if SDL made it anew
    char* name = nullptr;
    std::string result;
    if (window_ && XGetIconName(x_.display(), window_, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// Gives the window that holds the pixels, which may be a child of window_. It also updates window_
// when the titled window was replaced, so methods that need the current window call it first.
Window Program::drawable()
{
    ::Display* d = x_.display();
    // A mode change may make SDL 2 (under sdl12-compat) replace its window
    // by a new one of the same title.
    if (window_ && !viewable(d, window_) && !title_.empty()) {
        Window again = find_named(d, DefaultRootWindow(d), title_, 2);
        if (again && viewable(d, again)) window_ = again;
    }
    // In a window SDL draws into the only child of its titled window.
    if (window_ && viewable(d, window_)) {
        std::vector<Window> kids = children_of(d, window_);
        if (kids.size() == 1) return kids[0];
    }
    // In full screen SDL moves that inner window into a screen-sized
    // override-redirect window; the titled window stays mapped but empty.
    for (Window top : children_of(d, DefaultRootWindow(d))) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, top, &a) || a.map_state != IsViewable || !a.override_redirect) continue;
        std::vector<Window> kids = children_of(d, top);
        if (kids.size() == 1 && viewable(d, kids[0])) return kids[0];
    }
    // Nothing better was found: the titled window itself, or 0 if wait_window has not succeeded
    // yet.
    return window_;
}

void Program::size(int* width, int* height)
{
    // Zeroed, so that a window that cannot be queried reports 0 by 0.
    XWindowAttributes a{};
    XGetWindowAttributes(x_.display(), drawable(), &a);
    if (width) *width = a.width;
    if (height) *height = a.height;
}

namespace {

// The pixels of a window, or an empty picture when they cannot be read.
Image read_window(::Display* d, Window w)
{
    Image image;
    XWindowAttributes a{};
    if (!d || !w || !XGetWindowAttributes(d, w, &a)) return image;
    XImage* xi = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                           ZPixmap);
    // XGetImage fails when the window vanished after the query above, or is not wholly on the
    // screen.
    if (!xi) return image;
    image.width = a.width;
    image.height = a.height;
    image.pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            image.pixels[static_cast<std::size_t>(y * a.width + x)] =
                static_cast<uint32_t>(XGetPixel(xi, x, y) & 0xFFFFFF);
    XDestroyImage(xi);
    return image;
}

// Reads the window that `which` gives, again for up to a second while it
// cannot be read (a window between two video modes); fails the test then.
Image grab_checked(::Display* d, const std::function<Window()>& which)
{
    Window w = 0;
    for (auto start = Clock::now();; sleep_ms(10)) {
        // Asked anew on each try, so that Program::grab follows a window that was replaced.
        // grab_window gives the same one each time.
        w = which();
        Image image = read_window(d, w);
        if (!image.pixels.empty()) return image;
        if (seconds_since(start) > 1) break;
    }
    ADD_FAILURE() << "cannot read the pixels of window " << w << " (gone, or never shown)";
    return {};
}

}  // namespace

Image grab_window(XServer& x, Window w)
{
    return grab_checked(x.display(), [w] { return w; });
}

Image Program::grab()
{
    return grab_checked(x_.display(), [this] { return drawable(); });
}

Image Program::grab_shown(double timeout_seconds)
{
    auto uniform = [](const Image& image) {
        return !image.pixels.empty() &&
               std::all_of(image.pixels.begin(), image.pixels.end(),
                           [&](uint32_t c) { return c == image.pixels.front(); });
    };
    Image image = grab();
    for (auto start = Clock::now(); uniform(image) && seconds_since(start) < timeout_seconds;) {
        drain();
        sleep_ms(20);
        image = grab();
    }
    return image;
}

uint32_t Program::pixel(int x, int y)
{
    ::Display* d = x_.display();
    XImage* xi = XGetImage(d, drawable(), x, y, 1, 1, AllPlanes, ZPixmap);
    // Colours are masked to 24 bits, so this value equals none of them and wait_pixel simply tries
    // again.
    if (!xi) return 0xFFFFFFFFu;
    uint32_t p = static_cast<uint32_t>(XGetPixel(xi, 0, 0) & 0xFFFFFF);
    XDestroyImage(xi);
    return p;
}

bool Program::wait_pixel(int x, int y, uint32_t rgb, double timeout_seconds)
{
    auto start = Clock::now();
    // Looks at least once, even with a timeout of zero.
    do {
        if (pixel(x, y) == rgb) return true;
        drain();
        sleep_ms(10);
    } while (seconds_since(start) < timeout_seconds);
    return false;
}

void Program::sync()
{
    XSync(x_.display(), False);
    // Give the program a moment to take the input.
    sleep_ms(15);
    drain();
}

static KeyCode keycode_for(::Display* d, const std::string& keysym, bool* shifted)
{
    KeySym sym = XStringToKeysym(keysym.c_str());
    *shifted = false;
    if (sym == NoSymbol) {
        ADD_FAILURE() << "unknown keysym " << keysym;
        return 0;
    }
    // Zero means that no key carries this symbol.
    KeyCode code = XKeysymToKeycode(d, sym);
    if (!code) {
        ADD_FAILURE() << "no key for keysym " << keysym;
        return 0;
    }
    *shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym;
    return code;
}

void Program::key_down(const std::string& keysym)
{
    bool shifted;
    KeyCode code = keycode_for(x_.display(), keysym, &shifted);
    if (code) XTestFakeKeyEvent(x_.display(), code, True, CurrentTime);
    sync();
}

void Program::key_up(const std::string& keysym)
{
    bool shifted;
    KeyCode code = keycode_for(x_.display(), keysym, &shifted);
    if (code) XTestFakeKeyEvent(x_.display(), code, False, CurrentTime);
    sync();
}

// key_down ends with sync(), so the key stays down for at least 15 ms before it is released.
void Program::tap(const std::string& keysym)
{
    key_down(keysym);
    key_up(keysym);
}

void Program::type(const std::string& utf8)
{
    ::Display* d = x_.display();
    KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        // The leading bits of the first byte give the length. For é (C3 A9), C3 >> 5 is 6, so two
        // bytes: C3 & 1F is 3, then 3 << 6 | 29 gives E9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (len > 1) {
            cp = c & (0xFF >> (len + 1));
            for (int k = 1; k < len && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
                cp = cp << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        // Moves on before the key is looked up, so that the continue below skips a character
        // without a key instead of looping on it.
        i += static_cast<std::size_t>(len);
        // Below 0x100 a keysym equals the character's code; above, X adds 0x01000000. The three
        // exceptions that follow use older keysyms, and must match those bound in extra_keysyms
        // for the lookup to find them.
        KeySym sym = cp == ' ' ? XK_space : cp == '\n' ? XK_Return : cp < 0x100 ? cp : 0x01000000 | cp;
        if (cp == 0x153) sym = 0x13bd;
        if (cp == 0x152) sym = 0x13bc;
        if (cp == 0x20ac) sym = 0x20ac;
        KeyCode code = XKeysymToKeycode(d, sym);
        if (!code) {
            ADD_FAILURE() << "no key types U+" << std::hex << cp;
            continue;
        }
        bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
        if (shifted) XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(d, shift, False, CurrentTime);
        sync();
    }
}

void Program::move(int x, int y)
{
    ::Display* d = x_.display();
    int rx = x, ry = y;
    Window child;
    // x and y count from the corner of the drawn picture, while XTest wants positions on the whole
    // screen.
    XTranslateCoordinates(d, drawable(), DefaultRootWindow(d), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rx, ry, CurrentTime);
    sync();
}

void Program::button_down(int button)
{
    XTestFakeButtonEvent(x_.display(), static_cast<unsigned>(button), True, CurrentTime);
    sync();
}

void Program::button_up(int button)
{
    XTestFakeButtonEvent(x_.display(), static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

void Program::click(int x, int y, int button)
{
    // The pointer must be there first: a button press goes to the window under it.
    move(x, y);
    button_down(button);
    button_up(button);
}

void Program::flood_motions(int n)
{
    ::Display* d = x_.display();
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(d, drawable(), DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
    // No pause between events, unlike move(), so that they pile up in the program's queue.
    // Positions sweep rows of 200 pixels from (20, 20), and each differs from the one before: i =
    // 199 gives (219, 20), i = 200 gives (20, 21).
    for (int i = 0; i < n; ++i)
        XTestFakeMotionEvent(d, DefaultScreen(d), rx + 20 + i % 200, ry + 20 + (i / 200) % 100, CurrentTime);
    XSync(d, False);
    drain();
}

// Asks for the close as a window manager does, with a WM_DELETE_WINDOW message. The program
// decides what to do with it, and this does not wait for its answer.
void Program::close()
{
    ::Display* d = x_.display();
    drawable();  // finds the window again if SDL made it anew
    if (!window_) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(d, window_, False, NoEventMask, &e);
    XSync(d, False);
}

Result Program::wait(double timeout_seconds)
{
    auto start = Clock::now();
    while (running()) {
        if (seconds_since(start) > timeout_seconds) {
            kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
            finished_ = true;
            result_.status = -1;
            result_.signal = SIGKILL;
            result_.timed_out = true;
            break;
        }
        sleep_ms(5);
    }
    // Whatever is still in the pipes.
    for (int i = 0; i < 3; ++i) {
        drain();
        sleep_ms(2);
    }
    result_.out = unix_lines(out_);
    result_.err = strip_audio_notice(unix_lines(err_));
    return result_;
}

std::string Program::out_so_far()
{
    drain();
    return unix_lines(out_);
}

// Grows as the program plays, if it was started with disk_audio; 0 while the file does not exist.
std::size_t Program::audio_bytes()
{
    struct stat st;
    return stat((dir_ + "/audio.raw").c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

bool Program::audio_has_sound(std::size_t from_byte)
{
    std::ifstream in(dir_ + "/audio.raw", std::ios::binary);
    if (!in) return false;
    // Samples take two bytes, so an odd start is rounded down, 4097 to 4096; otherwise the halves
    // of neighbouring samples would be joined.
    in.seekg(static_cast<std::streamoff>(from_byte & ~static_cast<std::size_t>(1)));
    int16_t sample;
    // Values from -64 to 64 count as silence. A half-written last sample makes the read fail and
    // is ignored.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        if (sample > 64 || sample < -64) return true;
    return false;
}

bool Image::save_png(const std::string& path) const
{
    std::string ppm = path + ".ppm";
    {
        // The inner block closes the file, so that its last bytes are on disk before convert reads
        // it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        for (uint32_t p : pixels) {
            // Each cast keeps the low byte, which writes 0xRRGGBB as red, green, blue, the order
            // that P6 expects.
            char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
            out.write(rgb, 3);
        }
    }
    std::string command = "convert '" + ppm + "' '" + path + "' 2>/dev/null";
    bool ok = std::system(command.c_str()) == 0;
    std::remove(ppm.c_str());
    return ok;
}

Result run_console(const std::string& name, Options options, double timeout_seconds)
{
    Result result;
    if (wine_command()) console_wine_prefix();
    std::string dir = make_directory(options);
    Spawned s = spawn(program_command(name), dir, "", options);
    if (s.pid <= 0) {
        ADD_FAILURE() << "cannot start " << name;
        return result;
    }
    std::string out, err;
    auto start = Clock::now();
    int status = 0;
    for (;;) {
        read_available(s.out, out);
        read_available(s.err, err);
        pid_t r = waitpid(s.pid, &status, WNOHANG);
        if (r == s.pid) break;
        if (seconds_since(start) > timeout_seconds) {
            kill(s.pid, SIGKILL);
            waitpid(s.pid, &status, 0);
            result.timed_out = true;
            break;
        }
        sleep_ms(5);
    }
    read_available(s.out, out);
    read_available(s.err, err);
    close(s.out);
    close(s.err);
    result.status = !result.timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = unix_lines(out);
    result.err = strip_audio_notice(unix_lines(err));
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}

}  // namespace harness
