// Screen family: the saved screen, window size changes, screen modes, and the
// local date.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "piq.h"
#include "core/core.hpp"

namespace {

// 0xRRGGBB of a pixel of the back buffer.
uint32_t pixel(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
}

// A picture in which every pixel differs from its neighbours, so that a copy
// shifted or cut by one shows.
uint32_t pattern(int x, int y) { return static_cast<uint32_t>((x * 7 + y * 131) & 0xFFFFFF) | 0x010000; }

void draw_pattern(int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = pattern(x, y);
            PIQ_draw_point(x, y, PIQ_rgba(c >> 16, (c >> 8) & 0xFF, c & 0xFF, 255));
        }
}

// Counts the pixels of the rectangle that differ from what expected says.
template <typename F>
int mismatches(int x0, int y0, int x1, int y1, F expected)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pixel(x, y) != expected(x, y);
    return n;
}

int non_black(int width, int height)
{
    return mismatches(0, 0, width, height, [](int, int) { return 0u; });
}

std::string caption()
{
    char *title = nullptr, *icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    return std::string(title ? title : "") + "|" + (icon ? icon : "");
}

class Screen : public ::testing::Test {
protected:
    void SetUp() override { PIQ_create_window("screen test", "screen", 640, 480); }
    void TearDown() override { PIQ_free_window(); }
};

TEST(ScreenWithoutWindow, EveryCallIsHarmless)
{
    PIQ_save_screen();
    PIQ_load_screen();
    PIQ_enable_full_screen();
    PIQ_change_window_size(100, 100);
    PIQ_disable_full_screen();
    EXPECT_EQ(PIQ_is_full_screen(), 0);
    EXPECT_EQ(PIQ_get_window_width(), 0);
    EXPECT_EQ(PIQ_get_window_height(), 0);
}

TEST_F(Screen, LoadPutsBackWhatWasSavedAndTheCopyStaysForLaterLoads)
{
    draw_pattern(640, 480);
    PIQ_save_screen();
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_WHITE);
    PIQ_load_screen();
    EXPECT_EQ(mismatches(0, 0, 640, 480, pattern), 0);

    // Drawing after a load does not reach the copy.
    PIQ_draw_filled_rectangle(100, 100, 50, 50, PIQ_COLOR_BLUE);
    PIQ_load_screen();
    EXPECT_EQ(mismatches(0, 0, 640, 480, pattern), 0);

    // A new save replaces the copy.
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_RED);
    PIQ_save_screen();
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_BLACK);
    PIQ_load_screen();
    EXPECT_EQ(mismatches(0, 0, 640, 480, [](int, int) { return 0xFF0000u; }), 0);
}

TEST_F(Screen, LoadWithNothingSavedLeavesTheBufferAlone)
{
    draw_pattern(640, 480);
    PIQ_load_screen();
    EXPECT_EQ(mismatches(0, 0, 640, 480, pattern), 0);
}

TEST_F(Screen, FreeingTheWindowDropsTheCopy)
{
    draw_pattern(640, 480);
    PIQ_save_screen();
    PIQ_free_window();
    PIQ_create_window("screen test", "screen", 640, 480);
    PIQ_load_screen();
    EXPECT_EQ(non_black(640, 480), 0);
}

// A copy saved at one size and loaded at another brings back the part that
// fits, from the top-left corner, and touches nothing beyond either picture
// (AddressSanitizer builds catch a copy that reads or writes too far).
TEST_F(Screen, LoadAfterASizeChangeCopiesThePartThatFits)
{
    struct Case {
        int width, height;
    } cases[] = {{100, 50}, {800, 600}, {1000, 20}, {20, 900}, {1, 1}, {640, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PIQ_change_window_size(640, 480);
        draw_pattern(640, 480);
        PIQ_save_screen();
        PIQ_change_window_size(c.width, c.height);
        ASSERT_EQ(PIQ_get_window_width(), c.width);
        ASSERT_EQ(PIQ_get_window_height(), c.height);
        PIQ_load_screen();
        int w = std::min(640, c.width), h = std::min(480, c.height);
        EXPECT_EQ(mismatches(0, 0, w, h, pattern), 0);
        // Beyond the copy the new buffer keeps its black.
        EXPECT_EQ(mismatches(w, 0, c.width, c.height, [](int, int) { return 0u; }), 0);
        EXPECT_EQ(mismatches(0, h, w, c.height, [](int, int) { return 0u; }), 0);
    }
}

TEST_F(Screen, ASavedLargerPictureIsCutAndASmallerOneLeavesTheRestAsItIs)
{
    // Saved small, loaded into a larger window that already holds a picture.
    PIQ_change_window_size(200, 100);
    draw_pattern(200, 100);
    PIQ_save_screen();
    PIQ_change_window_size(300, 300);
    PIQ_draw_filled_rectangle(0, 0, 300, 300, PIQ_COLOR_GREEN);
    PIQ_load_screen();
    EXPECT_EQ(mismatches(0, 0, 200, 100, pattern), 0);
    EXPECT_EQ(mismatches(200, 0, 300, 300, [](int, int) { return 0x00FF00u; }), 0);
    EXPECT_EQ(mismatches(0, 100, 200, 300, [](int, int) { return 0x00FF00u; }), 0);
}

TEST_F(Screen, ModesAndReportedSizesFollowTheRequests)
{
    struct Step {
        const char* what;
        void (*action)();
        int full_screen, width, height;
    } steps[] = {
        {"start", [] {}, 0, 640, 480},
        {"enable", [] { PIQ_enable_full_screen(); }, 1, 640, 480},
        {"enable again", [] { PIQ_enable_full_screen(); }, 1, 640, 480},
        {"resize in full screen", [] { PIQ_change_window_size(550, 160); }, 1, 550, 160},
        {"disable", [] { PIQ_disable_full_screen(); }, 0, 550, 160},
        {"disable again", [] { PIQ_disable_full_screen(); }, 0, 550, 160},
        {"resize in a window", [] { PIQ_change_window_size(550, 161); }, 0, 550, 161},
        {"enable at the new size", [] { PIQ_enable_full_screen(); }, 1, 550, 161},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(PIQ_is_full_screen(), step.full_screen);
        EXPECT_EQ(PIQ_get_window_width(), step.width);
        EXPECT_EQ(PIQ_get_window_height(), step.height);
        // The library's idea of the mode is SDL's.
        SDL_Surface* s = SDL_GetVideoSurface();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ((s->flags & SDL_FULLSCREEN) != 0, step.full_screen != 0);
        EXPECT_EQ(s->w, step.width);
        EXPECT_EQ(s->h, step.height);
        EXPECT_EQ(caption(), "screen test|screen");
        // Drawing reaches the whole of the new buffer.
        PIQ_draw_point(step.width - 1, step.height - 1, PIQ_COLOR_WHITE);
        EXPECT_EQ(pixel(step.width - 1, step.height - 1), 0xFFFFFFu);
    }
}

TEST_F(Screen, EveryModeOrSizeChangeClearsTheBufferToBlack)
{
    struct Case {
        const char* what;
        void (*action)();
    } cases[] = {
        {"enable", [] { PIQ_enable_full_screen(); }},
        {"resize in full screen", [] { PIQ_change_window_size(300, 200); }},
        {"disable", [] { PIQ_disable_full_screen(); }},
        {"resize in a window", [] { PIQ_change_window_size(640, 480); }},
        {"same size again", [] { PIQ_change_window_size(640, 480); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PIQ_draw_filled_rectangle(0, 0, PIQ_get_window_width(), PIQ_get_window_height(),
                                  PIQ_COLOR_YELLOW);
        c.action();
        EXPECT_EQ(non_black(PIQ_get_window_width(), PIQ_get_window_height()), 0);
    }
}

TEST_F(Screen, RequestsThatAreNoChangeKeepThePicture)
{
    // Leaving a mode one is not in, or entering the one one is in, is no
    // mode change: nothing to clear.
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_YELLOW);
    PIQ_disable_full_screen();
    EXPECT_EQ(pixel(320, 240), 0xFFFF00u);
    PIQ_enable_full_screen();
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_YELLOW);
    PIQ_enable_full_screen();
    EXPECT_EQ(pixel(320, 240), 0xFFFF00u);
}

TEST_F(Screen, SizesOutOfRangeChangeNothingAndSayWhy)
{
    const int sizes[][2] = {{0, 100}, {100, 0}, {-5, 100}, {100, -1}, {16384, 10}, {10, 100000}};
    PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_COLOR_YELLOW);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        piq::set_error("");
        PIQ_change_window_size(size[0], size[1]);
        EXPECT_EQ(PIQ_get_window_width(), 640);
        EXPECT_EQ(PIQ_get_window_height(), 480);
        EXPECT_EQ(pixel(639, 479), 0xFFFF00u);
        EXPECT_NE(std::string(PIQ_get_last_error()).find("size"), std::string::npos);
    }
}

// ---- Full screen on a real X server ----------------------------------------------

// An Xvfb of the test's own, 1024 x 768, stopped at the end.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        for (int waited = 0; waited < 10000; waited += 100) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fds[0], &c, 1) <= 0 || c == '\n') break;
            number_ += c;
        }
        close(fds[0]);
    }
    ~Xvfb()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status;
        waitpid(pid_, &status, 0);
    }
    std::string display() const { return number_.empty() ? "" : ":" + number_; }

private:
    pid_t pid_ = -1;
    std::string number_;
};

// Under X11 a full screen larger than the screen is refused: the program
// must go on in a window of the size it asked for, and say so when asked.
TEST(ScreenOnX11, FullScreenTheDisplayCannotShowLeavesAUsableWindow)
{
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    PIQ_create_window("screen test", "screen", 640, 480);
    PIQ_enable_full_screen();
    EXPECT_EQ(PIQ_is_full_screen(), 1);
    EXPECT_EQ(PIQ_get_window_width(), 640);  // the window's size, not the screen's
    EXPECT_EQ(PIQ_get_window_height(), 480);

    piq::set_error("");
    PIQ_change_window_size(1100, 800);
    EXPECT_EQ(PIQ_is_full_screen(), 0);
    EXPECT_EQ(PIQ_get_window_width(), 1100);
    EXPECT_EQ(PIQ_get_window_height(), 800);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("full screen"), std::string::npos);
    EXPECT_EQ(caption(), "screen test|screen");
    PIQ_draw_filled_rectangle(0, 0, 1100, 800, PIQ_COLOR_RED);
    EXPECT_EQ(pixel(1099, 799), 0xFF0000u);
    PIQ_actualise_window();

    PIQ_enable_full_screen();
    EXPECT_EQ(PIQ_is_full_screen(), 0);
    EXPECT_EQ(PIQ_get_window_width(), 1100);

    // Once the size fits the screen, full screen works again.
    PIQ_change_window_size(550, 160);
    PIQ_enable_full_screen();
    EXPECT_EQ(PIQ_is_full_screen(), 1);
    EXPECT_EQ(PIQ_get_window_width(), 550);
    EXPECT_EQ(PIQ_get_window_height(), 160);
    PIQ_free_window();

    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

// ---- Local date ------------------------------------------------------------------

struct Date {
    int seconds, minutes, hours, day, month, year, day_of_the_week;
    bool operator==(const Date&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Date& d)
{
    return out << d.year << "-" << d.month << "-" << d.day << " (weekday " << d.day_of_the_week
               << ") " << d.hours << ":" << d.minutes << ":" << d.seconds;
}

// The civil date of a moment, offset seconds east of UTC, worked out from
// the count of days since 1970-01-01 (a Thursday) without the C library's
// time functions.
Date civil(std::time_t t, long offset)
{
    long long s = static_cast<long long>(t) + offset;
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long in_day = s - days * 86400;
    Date d{};
    d.seconds = static_cast<int>(in_day % 60);
    d.minutes = static_cast<int>(in_day / 60 % 60);
    d.hours = static_cast<int>(in_day / 3600);
    d.day_of_the_week = static_cast<int>(((days + 4) % 7 + 7) % 7);
    // Days to year, month, day in the proleptic Gregorian calendar, with
    // years that start on 1 March so that the leap day comes last.
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);  // 1 to 12
    d.year = static_cast<int>(yoe + era * 400 + (month <= 2));
    d.month = month - 1;
    return d;
}

TEST(Date, FieldsAreTheLocalDateInTheAdvertisedForm)
{
    // POSIX zone strings need no zone database; the sign is west-positive.
    struct Zone {
        const char* tz;
        long east;
    } zones[] = {{"UTC0", 0}, {"XST-5:30", 5 * 3600 + 1800}, {"YST10", -10 * 3600},
                 {"ZST-13:45", 13 * 3600 + 45 * 60}};
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.tz);
        setenv("TZ", zone.tz, 1);
        tzset();
        Date got{};
        std::time_t before, after;
        // A second may turn between the reads: retry until it did not.
        for (int attempt = 0; attempt < 5; ++attempt) {
            before = std::time(nullptr);
            PIQ_get_date(&got.seconds, &got.minutes, &got.hours, &got.day, &got.month, &got.year,
                         &got.day_of_the_week);
            after = std::time(nullptr);
            if (before == after) break;
        }
        ASSERT_EQ(before, after);
        EXPECT_EQ(got, civil(before, zone.east));
        EXPECT_GE(got.year, 2020);  // the year as it is, not counted from 1900
    }
    unsetenv("TZ");
    tzset();
}

TEST(Date, KnownMomentsGiveKnownFields)
{
    // The reference itself, checked on moments whose dates are known, so
    // that the comparison above rests on something.
    struct Case {
        std::time_t t;
        Date expected;
    } cases[] = {
        {0, {0, 0, 0, 1, 0, 1970, 4}},                  // Thursday 1 January 1970
        {951782400, {0, 0, 0, 29, 1, 2000, 2}},         // Tuesday 29 February 2000
        {1798761599, {59, 59, 23, 31, 11, 2026, 4}},    // Thursday 31 December 2026
        {1798761600, {0, 0, 0, 1, 0, 2027, 5}},         // Friday 1 January 2027
        {1785196800, {0, 0, 0, 28, 6, 2026, 2}},        // Tuesday 28 July 2026
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<long long>(c.t));
        EXPECT_EQ(civil(c.t, 0), c.expected);
    }
}

TEST(Date, NullPointersAreNotWritten)
{
    int month = -1, year = -1;
    PIQ_get_date(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    PIQ_get_date(nullptr, nullptr, nullptr, nullptr, &month, &year, nullptr);
    EXPECT_GE(month, 0);
    EXPECT_LE(month, 11);
    EXPECT_GE(year, 2020);
}

}  // namespace
