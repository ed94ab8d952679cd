// display_modes: four screens (640 x 480 and 550 x 160, each in a window and
// in full screen), each stating the size and mode that the library reports,
// one key press apart.
#include <gtest/gtest.h>

#include <string>

#include "harness.hpp"
#include "reference_picture.hpp"

// After GoogleTest: Xlib's macros would clash with it.
#include <X11/Xlib.h>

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

TEST(DisplayModes, FourScreensStateTheSizeAndModeTheLibraryReports)
{
    harness::Started started("display_modes", {title, "full screen"});
    harness::XServer& x = started.x;
    harness::Program& p = started.p;
    ASSERT_NE(started.window, 0u);

    // Each screen's key: any key goes on, Escape included.
    const char* keys[] = {"Escape", "a", "space", "Return"};
    for (int i = 0; i < 4; ++i) {
        const Screen& s = screens[i];
        SCOPED_TRACE("screen " + std::to_string(i + 1));
        EXPECT_TRUE(reference::wait_picture(p, expected_picture(s)));
        int w, h;
        p.size(&w, &h);
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);

        Placement pl = placement(x, p.drawable());
        if (s.full_screen) {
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
        EXPECT_EQ(p.icon_title(), "full screen");

        // Mouse actions do not move on.
        p.click(s.width / 2, s.height / 2);
        p.click(20, 20, 3);
        EXPECT_TRUE(reference::still_picture(p, expected_picture(s), 0.2));
        ASSERT_TRUE(p.running());

        p.tap(keys[i]);
    }
    harness::Result r = p.wait(5);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST(DisplayModes, ClosingTheWindowEndsTheProgramOnAnyScreen)
{
    for (int screen = 1; screen <= 4; ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        harness::Started started("display_modes", {title, "full screen"});
        harness::Program& p = started.p;
        ASSERT_NE(started.window, 0u);
        for (int i = 1; i < screen; ++i) {
            EXPECT_TRUE(reference::wait_picture(p, expected_picture(screens[i - 1])));
            p.tap("space");
        }
        EXPECT_TRUE(reference::wait_picture(p, expected_picture(screens[screen - 1])));
        p.close();
        harness::Result r = p.wait(5);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    }
}

}  // namespace
