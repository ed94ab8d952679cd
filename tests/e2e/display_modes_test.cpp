// display_modes: four screens (640 x 480 and 550 x 160, each in a window and
// in full screen), each stating the size and mode that the library reports,
// one key press apart.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"

// After GoogleTest: Xlib's macros would clash with it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* title = "medium - 8 - full screen";

struct Screen {
    int width, height;
    bool full_screen;
    const char* resolution;  // the line as it must read
    const char* mode;
};

const Screen screens[] = {
    {640, 480, false, "Résolution : 640 X 480", "Mode : fenêtre"},
    {640, 480, true, "Résolution : 640 X 480", "Mode : Plein écran"},
    {550, 160, false, "Résolution : 550 X 160", "Mode : fenêtre"},
    {550, 160, true, "Résolution : 550 X 160", "Mode : Plein écran"},
};

// The screen as it must look: yellow, a red frame on the outermost pixels,
// five black lines and a red one at x 10 around half the height.
harness::Image expected_picture(const Screen& s)
{
    return reference::draw(s.width, s.height, [&] {
        const PIQ_Color black = reference::black(), red = reference::red();
        PIQ_draw_filled_rectangle(0, 0, s.width, s.height, PIQ_rgba(255, 255, 0, 255));
        for (int x = 0; x < s.width; ++x) {
            PIQ_draw_point(x, 0, red);
            PIQ_draw_point(x, s.height - 1, red);
        }
        for (int y = 0; y < s.height; ++y) {
            PIQ_draw_point(0, y, red);
            PIQ_draw_point(s.width - 1, y, red);
        }
        struct Line {
            int y;
            const char* text;
            PIQ_Color color;
        } lines[] = {
            // 480 high: 170, 190, 210, 240, 260, 290; 160 high: 10, 30, 50, 80, 100, 130.
            {s.height == 480 ? 170 : 10, "Différentes résolutions d'écran vont défiler.", black},
            {s.height == 480 ? 190 : 30,
             "Ces résolutions seront testées en mode plein écran et en mode fenêtre.", black},
            {s.height == 480 ? 210 : 50, "Veuillez attendre la fin de la démonstration.", black},
            {s.height == 480 ? 240 : 80, s.resolution, black},
            {s.height == 480 ? 260 : 100, s.mode, black},
            {s.height == 480 ? 290 : 130, "Appuyer sur une touche pour continuer.", red},
        };
        for (const Line& line : lines) PIQ_draw_text(10, line.y, line.text, line.color);
    });
}

struct Placement {
    bool override_redirect_parent = false;  // a screen-sized override-redirect top-level window
    int children = 0;                       // of that parent
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the drawn pixels sit: their window's parent and its place in it.
Placement placement(harness::XServer& x, harness::Window drawable)
{
    Placement pl;
    Display* d = x.display();
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, drawable, &root, &parent, &children, &n)) return pl;
    if (children) XFree(children);
    XWindowAttributes pa{}, da{};
    XGetWindowAttributes(d, parent, &pa);
    XGetWindowAttributes(d, drawable, &da);
    Window r2, p2, *siblings = nullptr;
    unsigned m = 0;
    if (XQueryTree(d, parent, &r2, &p2, &siblings, &m)) {
        if (siblings) XFree(siblings);
        pl.children = static_cast<int>(m);
    }
    pl.override_redirect_parent = p2 == root && pa.override_redirect && pa.width == 1024 &&
                                  pa.height == 768 && pa.map_state == IsViewable;
    pl.x = da.x;
    pl.y = da.y;
    pl.width = da.width;
    pl.height = da.height;
    return pl;
}

// Whether the programs run on sdl12-compat (SDL 1.2 over SDL 2): the test
// process loads the same SDL 1.2 library as they do.
bool over_sdl2() { return SDL_Linked_Version()->patch >= 50; }

// Under sdl12-compat a full screen shows the whole picture scaled to the
// screen with its proportions kept, black around (the classic SDL shows it
// unscaled in the middle). Scaling blends the pixels at colour edges, so the
// screen is compared with the expected picture where it is of one colour:
// at every fourth pixel whose 5 x 5 neighbourhood is uniform. The bands
// around the picture must be black.
int scaled_differences(const harness::Image& seen, const harness::Image& expected)
{
    if (seen.width != 1024 || seen.height != 768) return seen.width * seen.height + 1;
    const double scale = std::min(1024.0 / expected.width, 768.0 / expected.height);
    const double ox = (1024 - expected.width * scale) / 2, oy = (768 - expected.height * scale) / 2;
    int n = 0;
    for (int y = 2; y + 2 < expected.height; y += 4)
        for (int x = 2; x + 2 < expected.width; x += 4) {
            const uint32_t c = expected.at(x, y);
            bool uniform = true;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx) uniform = expected.at(x + dx, y + dy) == c;
            if (!uniform) continue;
            const int sx = static_cast<int>(ox + (x + 0.5) * scale), sy = static_cast<int>(oy + (y + 0.5) * scale);
            n += seen.at(sx, sy) != c;
        }
    const int top = static_cast<int>(std::floor(oy)) - 1, bottom = static_cast<int>(std::ceil(oy + expected.height * scale)) + 1;
    const int left = static_cast<int>(std::floor(ox)) - 1, right = static_cast<int>(std::ceil(ox + expected.width * scale)) + 1;
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3)
            if (y < top || y > bottom || x < left || x > right) n += seen.at(x, y) != 0;
    return n;
}

struct Size {
    int width, height;
};

// The size of the X screen now (RandR may have changed it).
Size display_size(harness::XServer& x)
{
    XWindowAttributes a{};
    XGetWindowAttributes(x.display(), DefaultRootWindow(x.display()), &a);
    return {a.width, a.height};
}

// Under Wine, SDL for Windows shows a full screen in a display mode of its
// own: the smallest one the display offers that holds the picture (Xvfb's
// own 1024 x 768 when it offers no other). Its window covers the whole mode,
// black, the picture in its middle (as SDL 1.2 centres a picture in a mode
// larger than asked for).
Size wine_full_screen_mode(const Screen& s, const std::vector<Size>& offered)
{
    Size best{1024, 768};
    for (const Size& m : offered)
        if (m.width >= s.width && m.height >= s.height && m.width * m.height < best.width * best.height) best = m;
    return best;
}

// The expected picture in the middle of a black one of the mode's size.
harness::Image framed(const harness::Image& picture, Size mode)
{
    harness::Image out;
    out.width = mode.width;
    out.height = mode.height;
    out.pixels.assign(static_cast<std::size_t>(mode.width) * static_cast<std::size_t>(mode.height), 0);
    const int ox = (mode.width - picture.width) / 2, oy = (mode.height - picture.height) / 2;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            out.pixels[static_cast<std::size_t>((oy + y) * mode.width + ox + x)] = picture.at(x, y);
    return out;
}

// Waits until the program shows the screen as the library shows it: the
// picture itself, or its scaled view in full screen under sdl12-compat, or
// under Wine the picture in the middle of the full-screen mode (the modes
// the display offers besides its own: offered).
::testing::AssertionResult shows(harness::Program& p, const Screen& s, double timeout_seconds = 5,
                                 const std::vector<Size>& offered = {})
{
    const harness::Image expected = expected_picture(s);
    if (s.full_screen && harness::under_wine())
        return reference::wait_picture(p, framed(expected, wine_full_screen_mode(s, offered)), timeout_seconds);
    if (!s.full_screen || !over_sdl2()) return reference::wait_picture(p, expected, timeout_seconds);
    harness::Image seen;
    int diff = -1;
    for (auto start = std::chrono::steady_clock::now();;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        seen = p.grab();
        diff = scaled_differences(seen, expected);
        if (diff == 0) return ::testing::AssertionSuccess();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeout_seconds)
            break;
    }
    return ::testing::AssertionFailure() << diff << " sampled pixels differ from the scaled picture; see "
                                         << reference::keep_for_a_look(seen, expected);
}

// Offers the display modes of most screens below Xvfb's own 1024 x 768
// (RandR; Xvfb then changes its size on request).
const std::vector<Size> smaller_modes = {{800, 600}, {640, 480}};

void offer_smaller_modes(harness::XServer& x)
{
    const char* lines[] = {"800x600 40 800 840 968 1056 600 601 605 628",
                           "640x480 25.175 640 656 752 800 480 490 492 525"};
    for (const char* line : lines) {
        const std::string name = std::string(line).substr(0, std::string(line).find(' '));
        const std::string xrandr = "xrandr -display " + x.name();
        const std::string command =
            xrandr + " --newmode " + line + " && " + xrandr + " --addmode screen " + name;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// Waits until the X screen has that size.
::testing::AssertionResult display_becomes(harness::XServer& x, Size size, double timeout_seconds = 5)
{
    Size now{};
    for (auto start = std::chrono::steady_clock::now();;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        now = display_size(x);
        if (now.width == size.width && now.height == size.height) return ::testing::AssertionSuccess();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeout_seconds)
            break;
    }
    return ::testing::AssertionFailure() << "the display is " << now.width << " x " << now.height << ", not "
                                         << size.width << " x " << size.height;
}

// The icon title survives every mode change. Windows has none (Wine names
// the X window's icon by its title): checked where there is one.
void expect_icon_title(harness::Program& p)
{
    if (!harness::under_wine()) {
        EXPECT_EQ(p.icon_title(), "full screen");
    }
}

// The X server of these tests: without a window manager, under Wine too
// (the test with one starts its own). Under Wine 8 with openbox a full
// screen may not settle: openbox answers late to the window's change of
// style (its frame going), Wine takes that answer for a resize by the user
// and changes the window's functions again, and the two then resize the
// window back and forth, leaving it at its former size (measured: about
// one run of these tests in forty, ten running at once on a busy machine;
// none in 290 without a window manager).
struct Server : harness::XServer {
    Server() : harness::XServer(no_window_manager) {}
};

TEST(DisplayModes, FourScreensStateTheSizeAndModeTheLibraryReports)
{
    Server x;
    harness::Program p(x, "display_modes");
    ASSERT_NE(harness::opened(p, {title, "full screen"}), 0u);

    // Each screen's key: any key goes on, Escape included.
    const char* keys[] = {"Escape", "a", "space", "Return"};
    for (int i = 0; i < 4; ++i) {
        const Screen& s = screens[i];
        SCOPED_TRACE("screen " + std::to_string(i + 1));
        EXPECT_TRUE(shows(p, s));
        int w, h;
        p.size(&w, &h);
        Placement pl = placement(x, p.drawable());
        if (s.full_screen && harness::under_wine()) {
            // SDL for Windows' window, the titled one, over the whole
            // screen: the display offers no smaller mode.
            EXPECT_EQ(w, 1024);
            EXPECT_EQ(h, 768);
            EXPECT_EQ(pl.x, 0);
            EXPECT_EQ(pl.y, 0);
        } else if (s.full_screen && over_sdl2()) {
            // SDL 2's own window, over the whole screen, the picture
            // scaled inside it.
            EXPECT_EQ(w, 1024);
            EXPECT_EQ(h, 768);
            EXPECT_EQ(pl.x, 0);
            EXPECT_EQ(pl.y, 0);
        } else {
            EXPECT_EQ(w, s.width);
            EXPECT_EQ(h, s.height);
        }
        if (s.full_screen && !over_sdl2() && !harness::under_wine()) {
            // SDL's inner window, the only child of a screen-sized
            // override-redirect window, in its middle.
            EXPECT_TRUE(pl.override_redirect_parent);
            EXPECT_EQ(pl.children, 1);
            EXPECT_EQ(pl.x, (1024 - s.width) / 2);
            EXPECT_EQ(pl.y, (768 - s.height) / 2);
        } else {
            EXPECT_FALSE(pl.override_redirect_parent);
        }
        // The titles survive every mode change.
        char* name = nullptr;
        ASSERT_TRUE(XFetchName(x.display(), p.window(), &name) && name);
        EXPECT_STREQ(name, title);
        XFree(name);
        expect_icon_title(p);

        // Mouse actions do not move on: in the picture (under Wine in the
        // middle of the full-screen window).
        const int ox = s.full_screen && harness::under_wine() ? (w - s.width) / 2 : 0;
        const int oy = s.full_screen && harness::under_wine() ? (h - s.height) / 2 : 0;
        p.click(ox + s.width / 2, oy + s.height / 2);
        p.click(ox + 20, oy + 20, 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(shows(p, s, 0));
        ASSERT_TRUE(p.running());

        p.tap(keys[i]);
    }
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(DisplayModes, ClosingTheWindowEndsTheProgramOnAnyScreen)
{
    for (int screen = 1; screen <= 4; ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        Server x;
        harness::Program p(x, "display_modes");
        ASSERT_NE(harness::opened(p, {title, "full screen"}), 0u);
        for (int i = 1; i < screen; ++i) {
            EXPECT_TRUE(shows(p, screens[i - 1]));
            p.tap("space");
        }
        EXPECT_TRUE(shows(p, screens[screen - 1]));
        p.close();
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r, harness::any_output);
    }
}

// A window manager (openbox) on the test's X server, stopped at the end.
class WindowManager {
public:
    explicit WindowManager(harness::XServer& x) : x_(x)
    {
        pid_ = fork();
        if (pid_ == 0) {
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            setenv("DISPLAY", x.name().c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status;
        waitpid(pid_, &status, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it runs and manages windows: it names itself on the root at
    // once, and lists the windows it manages once started. A window mapped
    // in between (about 150 ms when the font cache is new) stays unmanaged,
    // and SDL 2's full screen then waits for it forever.
    bool wait_ready(double timeout_seconds = 10) const
    {
        Display* d = x_.display();
        Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        Atom clients = XInternAtom(d, "_NET_CLIENT_LIST", False);
        auto on_root = [&](Atom property) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, left = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 1, False, XA_WINDOW, &type, &format, &items,
                               &left, &data);
            if (data) XFree(data);
            return property == clients ? type != None : items > 0;  // the list may be empty
        };
        for (auto start = std::chrono::steady_clock::now();
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < timeout_seconds;
             std::this_thread::sleep_for(std::chrono::milliseconds(50)))
            if (on_root(check) && on_root(clients)) return true;
        return false;
    }

private:
    harness::XServer& x_;
    pid_t pid_ = -1;
};

// With a window manager the full screens show the whole picture as well,
// and the windows keep their size and titles.
TEST(DisplayModes, UnderAWindowManagerEveryScreenShowsTheWholePicture)
{
    Server x;
    WindowManager wm(x);
    ASSERT_TRUE(wm.wait_ready()) << "openbox did not start";
    harness::Program p(x, "display_modes");
    ASSERT_NE(harness::opened(p, {title, "full screen"}), 0u);
    for (int i = 0; i < 4; ++i) {
        const Screen& s = screens[i];
        SCOPED_TRACE("screen " + std::to_string(i + 1));
        EXPECT_TRUE(shows(p, s));
        if (!s.full_screen) {
            int w, h;
            p.size(&w, &h);
            EXPECT_EQ(w, s.width);
            EXPECT_EQ(h, s.height);
        }
        expect_icon_title(p);
        p.tap("space");
    }
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

// Where the display offers smaller modes, a full screen under Wine takes
// the smallest that holds the picture and gives the display back its own
// mode when the window comes back, and when the program ends, closed in
// full screen included. SDL 1.2 on X11 changes the display mode only
// through XVidMode, which Xvfb lacks, and sdl12-compat scales the picture
// in a window of the desktop's size: on Linux the display keeps its size.
// (Wine 8's desktop process now and then fails to read the display's state
// during a change and records the mode of that moment as the display's
// own, to which the display then comes back: measured once in 140 runs,
// ten at once on a busy machine.)
TEST(DisplayModes, WhereTheDisplayOffersSmallerModesItGetsItsOwnBack)
{
    const Size own{1024, 768};
    auto full_screen_mode = [&](const Screen& s) {
        return harness::under_wine() ? wine_full_screen_mode(s, smaller_modes) : own;
    };
    {
        SCOPED_TRACE("to the end");
        Server x;
        offer_smaller_modes(x);
        harness::Program p(x, "display_modes");
        ASSERT_NE(harness::opened(p, {title, "full screen"}), 0u);
        for (int i = 0; i < 4; ++i) {
            const Screen& s = screens[i];
            SCOPED_TRACE("screen " + std::to_string(i + 1));
            const Size mode = s.full_screen ? full_screen_mode(s) : own;
            EXPECT_TRUE(display_becomes(x, mode));
            EXPECT_TRUE(shows(p, s, 5, smaller_modes));
            if (s.full_screen && harness::under_wine()) {
                int w, h;
                p.size(&w, &h);
                EXPECT_EQ(w, mode.width);
                EXPECT_EQ(h, mode.height);
            }
            p.tap("space");
        }
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r);
        EXPECT_TRUE(display_becomes(x, own));
    }
    {
        SCOPED_TRACE("closed in full screen");
        Server x;
        offer_smaller_modes(x);
        harness::Program p(x, "display_modes");
        ASSERT_NE(harness::opened(p, {title, "full screen"}), 0u);
        EXPECT_TRUE(shows(p, screens[0]));
        p.tap("space");
        EXPECT_TRUE(display_becomes(x, full_screen_mode(screens[1])));
        EXPECT_TRUE(shows(p, screens[1], 5, smaller_modes));
        p.close();
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r, harness::any_output);
        EXPECT_TRUE(display_becomes(x, own));
    }
}

}  // namespace
