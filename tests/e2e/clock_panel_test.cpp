// clock_panel: the three lines (milliseconds since the start, the date with
// its French names, the time of day), read off the screen by comparing it
// with the same texts drawn by the library; fixed dates come from
// libfaketime, which freezes the program's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"
#include "reference_picture.hpp"

namespace {

constexpr const char* title = "medium - 7 - time";
constexpr const char* faketime_library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

bool exists(const char* path)
{
    std::FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Environment that runs the program at a frozen local date and time, in UTC.
std::map<std::string, std::string> frozen_at(const std::string& date_time)
{
    std::map<std::string, std::string> env = {
        {"TZ", "UTC0"},
        {"LD_PRELOAD", faketime_library},
        {"FAKETIME", date_time},
        // SDL's ticks and the library's clock origin stay real.
        {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
    };
    // A sanitised build must accept a library loaded before its runtime.
    // Its leak check at exit must not symbolize either: libfaketime's
    // destructor has closed the semaphore that its lstat, called by the
    // symbolizer, waits on (whether it ran first depends on which libraries
    // the program maps). Leaks are still found, and suppressed by library.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                          "verify_asan_link_order=0:symbolize=0";
    return env;
}

std::string elapsed_line(int ms)
{
    return "Temps écoulé depuis le debut du programme : " + std::to_string(ms) + " ms";
}

// Whether the back buffer of the reference window holds the same pixels as
// the picture in rows y0 to y1 (read directly: the searches below compare
// hundreds of candidates).
bool same_rows(const harness::Image& shown, int y0, int y1)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    if (!s || shown.width != s->w || shown.height < y1 || s->h < y1) return false;
    for (int y = y0; y < y1; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            if (shown.at(x, y) != (static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b))
                return false;
        }
    }
    return true;
}

// The millisecond count that the program shows in the picture, found by
// drawing each candidate from at_most down to 0; -1 when none matches.
int shown_milliseconds(const harness::Image& shown, int at_most)
{
    reference::draw(640, 480, [] {});
    for (int ms = at_most; ms >= 0; --ms) {
        PIQ_draw_filled_rectangle(0, 100, 640, 40, reference::black());
        PIQ_draw_text(10, 120, elapsed_line(ms).c_str(), reference::green());
        if (same_rows(shown, 100, 140)) return ms;
    }
    return -1;
}

// The picture with the date and time lines only (the millisecond band is
// compared on its own).
harness::Image date_and_time(const std::string& date, const std::string& time)
{
    return reference::draw(640, 480, [&] {
        PIQ_draw_text(10, 240, date.c_str(), reference::green());
        PIQ_draw_text(10, 260, time.c_str(), reference::green());
    });
}

// Everything of the window but the millisecond band.
const std::vector<reference::Rect> outside_band = {{0, 0, 640, 100}, {0, 140, 640, 340}};

double ms_since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

TEST(ClockPanel, FixedDatesShowTheirNamesLeadingZerosAndPlainHours)
{
    ASSERT_TRUE(exists(faketime_library)) << "libfaketime is missing (package faketime)";
    struct Case {
        const char* frozen;
        const char* date;
        const char* time;
    } cases[] = {
        // weekday 0, month 1, a day, an hour, minutes below 10
        {"2026-02-08 09:05:03", "Date :  Dimanche, 08 Févier 2026", "Heure :  9 h 05 : 03"},
        // weekday 6, month 7, midnight
        {"2026-08-01 00:00:09", "Date :  Samedi, 01 Août 2026", "Heure :  0 h 00 : 09"},
        // month 11, the last second of a day
        {"2027-12-29 23:59:59", "Date :  Mercredi, 29 Décembre 2027", "Heure :  23 h 59 : 59"},
        // month 0, two-digit everything
        {"2026-01-12 10:10:10", "Date :  Lundi, 12 Janvier 2026", "Heure :  10 h 10 : 10"},
        {"2026-03-17 14:30:45", "Date :  Mardi, 17 Mars 2026", "Heure :  14 h 30 : 45"},
        {"2026-10-22 20:01:00", "Date :  Jeudi, 22 Octobre 2026", "Heure :  20 h 01 : 00"},
        {"2026-06-05 11:11:11", "Date :  Vendredi, 05 Juin 2026", "Heure :  11 h 11 : 11"},
    };
    harness::XServer x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frozen);
        harness::Options options;
        options.env = frozen_at(c.frozen);
        auto started = std::chrono::steady_clock::now();
        harness::Program p(x, "clock_panel", options);
        ASSERT_NE(harness::opened(p, {title, "time"}), 0u);
        harness::Image shown = p.grab();
        double upper = ms_since(started);

        // Everything but the millisecond band is the two lines on black.
        harness::Image expected = date_and_time(c.date, c.time);
        EXPECT_EQ(reference::differences(shown, expected, outside_band), 0)
            << reference::keep_for_a_look(shown, expected);
        int ms = shown_milliseconds(shown, static_cast<int>(upper) + 1);
        EXPECT_GE(ms, 0) << "no millisecond count below " << upper << " matches";

        p.close();
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r);
    }
}

TEST(ClockPanel, InputChangesNothingAndTheMillisecondsKeepGrowing)
{
    ASSERT_TRUE(exists(faketime_library)) << "libfaketime is missing (package faketime)";
    harness::XServer x;
    harness::Options options;
    options.env = frozen_at("2026-02-08 09:05:03");
    auto started = std::chrono::steady_clock::now();
    harness::Program p(x, "clock_panel", options);
    ASSERT_NE(harness::opened(p, {title, "time"}), 0u);
    harness::Image expected = date_and_time("Date :  Dimanche, 08 Févier 2026", "Heure :  9 h 05 : 03");

    int previous = -1;
    auto act = [&](int turn) {
        switch (turn) {
        case 0: break;
        case 1: p.tap("a"); p.tap("Escape"); p.tap("Return"); break;
        case 2: p.click(320, 240); p.click(10, 120, 3); break;
        case 3: p.move(100, 250); p.move(600, 400); break;
        }
    };
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        act(turn);
        double lower = ms_since(started);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        harness::Image shown = p.grab();
        double upper = ms_since(started);
        EXPECT_TRUE(p.running());
        EXPECT_EQ(reference::differences(shown, expected, outside_band), 0)
            << reference::keep_for_a_look(shown, expected);
        int ms = shown_milliseconds(shown, static_cast<int>(upper) + 1);
        // The line is rewritten on every pass: it shows a count from the last
        // moments, and a later grab shows a larger one.
        EXPECT_GT(ms, previous);
        if (turn > 0) {
            EXPECT_GT(ms, static_cast<int>(lower) - 3000);
        }
        previous = ms;
    }
    p.close();
    EXPECT_EQ(p.wait(5).status, 0);
}

// The real clock: the time line follows it, second after second.
TEST(ClockPanel, TheTimeLineFollowsTheRealClock)
{
    harness::XServer x;
    harness::Options options;
    options.env["TZ"] = "UTC0";
    harness::Program p(x, "clock_panel", options);
    ASSERT_NE(harness::opened(p, {title, "time"}), 0u);

    reference::draw(640, 480, [] {});
    std::set<std::time_t> seen;
    auto start = std::chrono::steady_clock::now();
    while (ms_since(start) < 2600) {
        std::time_t before = std::time(nullptr);
        harness::Image shown = p.grab();
        std::time_t after = std::time(nullptr);
        bool matched = false;
        for (std::time_t t = before - 1; t <= after && !matched; ++t) {
            std::tm utc{};
            gmtime_r(&t, &utc);
            char line[100];
            std::snprintf(line, sizeof line, "Heure :  %d h %02d : %02d", utc.tm_hour, utc.tm_min,
                          utc.tm_sec);
            // Below the date line, whose letters reach row 255 or so.
            PIQ_draw_filled_rectangle(0, 257, 640, 40, reference::black());
            PIQ_draw_text(10, 260, line, reference::green());
            if (same_rows(shown, 257, 297)) {
                matched = true;
                seen.insert(t);
            }
        }
        EXPECT_TRUE(matched) << "the time line shows none of the seconds around " << before;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // Over 2.6 seconds at least three seconds went by on the screen, in order.
    EXPECT_GE(seen.size(), 3u);
    if (!seen.empty()) {
        EXPECT_EQ(*seen.rbegin() - *seen.begin() + 1, static_cast<long>(seen.size()));
    }
    p.close();
    EXPECT_EQ(p.wait(5).status, 0);
}

}  // namespace
