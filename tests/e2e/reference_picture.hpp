// Expected pictures for program tests, drawn by the library itself.
//
// A program's texts are rendered by the library's font, pixel by pixel; the
// only faithful way to say "the window shows this count" is to draw that
// text with the same library and compare. draw() runs a painter in an
// off-screen window of the test process (SDL's dummy video driver) and reads
// the back buffer back; wait_picture() waits until a program's window shows
// the same pixels.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <piq.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"

namespace reference {

struct Rect {
    int x, y, width, height;
};

// Draws a width x height picture: a black back buffer, then whatever the
// painter draws with PIQ calls.
inline harness::Image draw(int width, int height, const std::function<void()>& painter)
{
    if (PIQ_get_window_width() != width || PIQ_get_window_height() != height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        PIQ_create_window("reference", "reference", width, height);
        unsetenv("SDL_VIDEODRIVER");  // the programs started later choose their own
    }
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    painter();

    harness::Image image;
    SDL_Surface* s = SDL_GetVideoSurface();
    if (!s) {
        ADD_FAILURE() << "no reference window";
        return image;
    }
    image.width = s->w;
    image.height = s->h;
    image.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
            Uint8 r, g, b;
            SDL_GetRGB(p, s->format, &r, &g, &b);
            image.pixels[static_cast<std::size_t>(y * s->w + x)] =
                static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
        }
    }
    SDL_UnlockSurface(s);
    return image;
}

// The number of pixels of the rectangles that differ between the pictures
// (pixels outside either picture count as different).
inline int differences(const harness::Image& a, const harness::Image& b,
                       const std::vector<Rect>& regions)
{
    int n = 0;
    for (const Rect& r : regions)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                bool in_a = x >= 0 && y >= 0 && x < a.width && y < a.height;
                bool in_b = x >= 0 && y >= 0 && x < b.width && y < b.height;
                n += !in_a || !in_b || a.at(x, y) != b.at(x, y);
            }
    return n;
}

inline std::vector<Rect> whole(const harness::Image& image) { return {{0, 0, image.width, image.height}}; }

// Keeps both pictures as PNG files for a look, and says where.
inline std::string keep_for_a_look(const harness::Image& seen, const harness::Image& expected)
{
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t ? t->test_suite_name() : "test") + "-" +
                       (t ? t->name() : "picture");
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests
    std::string base = "/tmp/piq-" + name;
    seen.save_png(base + "-seen.png");
    expected.save_png(base + "-expected.png");
    return base + "-{seen,expected}.png";
}

// Waits until the program's window shows the expected picture in the
// rectangles (the whole window by default); on time-out reports how many
// pixels differ and keeps both pictures.
inline ::testing::AssertionResult wait_picture(harness::Program& p, const harness::Image& expected,
                                               const std::vector<Rect>& regions,
                                               double timeout_seconds = 5)
{
    auto start = std::chrono::steady_clock::now();
    harness::Image seen;
    int diff = -1;
    for (;;) {
        seen = p.grab();
        diff = differences(seen, expected, regions);
        if (diff == 0) return ::testing::AssertionSuccess();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            timeout_seconds)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionFailure() << diff << " pixels differ from the expected picture; see "
                                         << keep_for_a_look(seen, expected);
}

inline ::testing::AssertionResult wait_picture(harness::Program& p, const harness::Image& expected,
                                               double timeout_seconds = 5)
{
    return wait_picture(p, expected, whole(expected), timeout_seconds);
}

// Whether the window still shows the expected picture in the rectangles
// after a while (for input that must change nothing).
inline ::testing::AssertionResult still_picture(harness::Program& p, const harness::Image& expected,
                                                const std::vector<Rect>& regions,
                                                double after_seconds = 0.3)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(after_seconds));
    harness::Image seen = p.grab();
    int diff = differences(seen, expected, regions);
    if (diff == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff << " pixels changed; see "
                                         << keep_for_a_look(seen, expected);
}

inline ::testing::AssertionResult still_picture(harness::Program& p, const harness::Image& expected,
                                                double after_seconds = 0.3)
{
    return still_picture(p, expected, whole(expected), after_seconds);
}

// Colours as the programs give them.
inline PIQ_Color green() { return PIQ_rgba(0, 255, 0, 255); }
inline PIQ_Color black() { return PIQ_rgba(0, 0, 0, 255); }
inline PIQ_Color red() { return PIQ_rgba(255, 0, 0, 255); }

}  // namespace reference
