// Programs on a Wayland desktop: weston, the reference compositor, runs
// nested in the test's X server (its X11 back end gives it a seat: keyboard
// and pointer), and the program is started with only a Wayland display, so
// that SDL 1.2 reaches it through sdl12-compat's Wayland driver. What the
// program shows is read back from the X window weston draws its desktop into
// and compared, pixel for pixel, with pictures the library draws itself;
// typing goes through weston's seat, with a French keyboard layout.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "wayland_compositor.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Where the programs find sdl12-compat: empty when the system's SDL 1.2 is
// sdl12-compat already, otherwise the copy that scripts/setup unpacks.
const std::string compat_dir = PIQ_SDL12_COMPAT_DIR;

struct Point {
    int x, y;
};

// Where weston shows the program's picture: the place where the rows
// [0, rows) of `expected` appear exactly, whatever of them is inside the
// output (weston may place a window partly below its bottom edge; the first
// `needed` rows must show). Candidates are the places of the picture's first
// coloured pixel.
std::optional<Point> find_picture(const harness::Image& screen, const harness::Image& expected, int rows,
                                  int needed)
{
    int ax = -1, ay = -1;
    for (int y = 0; y < rows && ax < 0; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.at(x, y) != 0) {
                ax = x;
                ay = y;
                break;
            }
    if (ax < 0) return std::nullopt;
    const uint32_t anchor = expected.at(ax, ay);
    for (int sy = ay; sy < screen.height; ++sy)
        for (int sx = ax; sx < screen.width; ++sx) {
            if (screen.at(sx, sy) != anchor) continue;
            const int ox = sx - ax, oy = sy - ay;
            const int shown = std::min(rows, screen.height - oy);
            if (ox + expected.width > screen.width || shown < needed) continue;
            bool same = true;
            for (int y = 0; y < shown && same; ++y)
                for (int x = 0; x < expected.width && same; ++x)
                    same = screen.at(ox + x, oy + y) == expected.at(x, y);
            if (same) return Point{ox, oy};
        }
    return std::nullopt;
}

// Waits until weston shows the picture (see find_picture).
std::optional<Point> wait_picture(const Weston& w, const harness::Image& expected, int rows, int needed,
                                  double timeout_seconds = 10)
{
    harness::Image screen;
    for (auto start = Clock::now(); since(start) < timeout_seconds; pause_ms(50)) {
        screen = w.grab();
        if (auto at = find_picture(screen, expected, rows, needed)) return at;
    }
    ADD_FAILURE() << "the picture did not show under weston; see "
                  << reference::keep_for_a_look(screen, expected);
    return std::nullopt;
}

// The part of the screen where the picture stands, as a picture of its own
// (rows below the output's bottom edge left black).
harness::Image cut(const harness::Image& screen, Point at, int width, int height)
{
    harness::Image part;
    part.width = width;
    part.height = height;
    part.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height && at.y + y < screen.height; ++y)
        for (int x = 0; x < width; ++x)
            part.pixels[static_cast<std::size_t>(y * width + x)] = screen.at(at.x + x, at.y + y);
    return part;
}

class Wayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!compat_dir.empty()) {
            ASSERT_TRUE(fs::exists(compat_dir + "/libSDL-1.2.so.0"))
                << "no copy of sdl12-compat in " << compat_dir << " (scripts/setup unpacks it)";
        }
        ASSERT_FALSE(x.name().empty());
        ASSERT_TRUE(weston.ready());
    }
    harness::XServer x;
    Weston weston{x};
};

TEST_F(Wayland, FirstWindowShowsItsGreetingAndEndsAfterTenSeconds)
{
    const harness::Image expected =
        reference::draw(640, 480, [] { PIQ_draw_text(10, 120, "Bonjour !", PIQ_rgba(255, 0, 255, 255)); });
    auto start = Clock::now();
    harness::Program p(x, "first_window", weston.program_options(compat_dir));
    std::optional<Point> at = wait_picture(weston, expected, 480, 440);
    ASSERT_TRUE(at) << weston.log();

    harness::Result r = p.wait(15);
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(since(start), 10);
}

// A desktop that offers both (an X server, and a Wayland compositor with
// Xwayland): the library chooses X11, whatever SDL underneath would prefer
// (SDL 3 tries Wayland first): the window is an X11 window with its titles.
TEST_F(Wayland, WithBothDisplaysTheWindowOpensOnX11)
{
    harness::Options options = weston.program_options(compat_dir);
    options.env.erase("DISPLAY");  // the program gets the X server's
    harness::Program p(x, "first_window", options);
    EXPECT_NE(harness::opened(p, {"beginner - 1 - hello world", "hello world"}), 0u);
    harness::Result r = p.wait(15);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
}

TEST_F(Wayland, MessagePromptTakesATypedAnswerWithAccents)
{
    const char* request = "Veuillez entrer un message dans la fenêtre ci-dessous.";
    const harness::Image asked =
        reference::draw(640, 480, [&] { PIQ_draw_text(10, 10, request, reference::green()); });
    harness::Program p(x, "message_prompt", weston.program_options(compat_dir));
    // The request above the box: where the window stands.
    std::optional<Point> at = wait_picture(weston, asked, 60, 60);
    ASSERT_TRUE(at) << weston.log();
    // The box's red border below it.
    harness::Image shown = cut(weston.grab(), *at, 640, 480);
    for (auto [bx, by] : {std::pair{10, 70}, {209, 70}, {10, 159}, {209, 159}})
        EXPECT_EQ(shown.at(bx, by), 0xFF0000u) << "box corner at " << bx << ", " << by;

    // "Voilà été" on a French keyboard: Shift+V, o, i, l, à (the 0 key),
    // space, é (the 2 key), t, é, then Return.
    const std::pair<unsigned, bool> keys[] = {{55, true}, {32, false}, {31, false}, {46, false}, {19, false},
                                              {65, false}, {11, false}, {28, false}, {11, false}};
    for (auto [code, shift] : keys) weston.tap(code, shift);
    weston.tap(36);

    // The answer stands at (10, 80) once the box has gone.
    const harness::Image answered = reference::draw(640, 480, [&] {
        PIQ_draw_text(10, 10, request, reference::green());
        PIQ_draw_text(10, 80, "Voilà été", reference::green());
    });
    harness::Image seen;
    int diff = -1;
    for (auto start = Clock::now(); since(start) < 3 && diff != 0; pause_ms(50)) {
        seen = cut(weston.grab(), *at, 640, 480);
        const int rows = std::min(480, 768 - at->y);
        diff = reference::differences(seen, answered, {{0, 0, 640, rows}});
    }
    EXPECT_EQ(diff, 0) << "the answer differs; see " << reference::keep_for_a_look(seen, answered);

    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

}  // namespace
