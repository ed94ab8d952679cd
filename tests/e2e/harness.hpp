// Program-test harness: runs a built program as a user would, under an X
// server of its own (Xvfb), finds its window by title, drives it with real X
// input (XTEST), reads its pixels back (XGetImage), closes it the way a
// window manager does (WM_DELETE_WINDOW), and collects its standard output,
// standard error and exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Kept free of Xlib's header, whose macros clash with GoogleTest's.
struct _XDisplay;

namespace harness {

using Window = unsigned long;  // an X window id

// An Xvfb of one's own (1024 x 768 x 24, no window manager), with a keymap
// in which the accented letters are bound to keys of their own so that
// typing them is exact. Under Wine it has a French layout and runs openbox
// (see start_window_manager), unless the test asks for a server without
// one. Stopped by the destructor.
class XServer {
public:
    enum Manager { wine_window_manager, no_window_manager };
    explicit XServer(Manager manager = wine_window_manager);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return name_; }  // ":N"
    _XDisplay* display() const { return display_; }

private:
    void start_window_manager();
    pid_t pid_ = -1;
    pid_t wm_pid_ = -1;
    std::string name_;
    _XDisplay* display_ = nullptr;
    std::string wine_prefix_;  // under Wine, this server's copy of the prefix
};

// What a finished program left.
struct Result {
    int status = -1;         // exit status, or -1 when killed by a signal
    int signal = 0;          // the signal that ended it, if any
    bool timed_out = false;  // it had to be killed by wait()
    std::string out, err;    // everything it wrote (the disk audio notice removed from err)
};

// An RGB picture read back from a window.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
    // A pixel; outside the picture (an empty one included) a value that is
    // no colour, so that a check fails instead of reading past the end.
    static constexpr uint32_t outside = 0xFF000000u;
    uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return outside;
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    bool save_png(const std::string& path) const;  // for looking at it (via ImageMagick's convert)
};

struct Options {
    bool with_data = true;  // copy build/run/data (and gpl.txt) into the working directory
    // Called with the working directory before the program starts, to add,
    // remove or damage files.
    std::function<void(const std::string& dir)> prepare;
    std::map<std::string, std::string> env;  // extra environment
    bool disk_audio = true;  // SDL_AUDIODRIVER=disk into <dir>/audio.raw, real time
    // A command the program runs under (e.g. {"valgrind", "--leak-check=full"}).
    std::vector<std::string> wrapper;
    std::vector<std::string> args;  // the program's arguments
};

// A running program, started in a fresh working directory. The destructor
// kills it if it still runs and removes the directory.
class Program {
public:
    Program(XServer& x, const std::string& name, Options options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& directory() const { return dir_; }
    pid_t pid() const { return pid_; }
    bool running();

    // Waits until a top-level window with this title (WM_NAME) is mapped and
    // has been drawn (its content is not all black... unless any_content);
    // focuses it and puts the pointer inside. Fails the test on time-out.
    Window wait_window(const std::string& title, double timeout_seconds = 10);
    Window window() const { return window_; }
    std::string icon_title();
    // The window that holds the drawn pixels (in full screen, SDL's inner
    // window) and its size.
    Window drawable();
    void size(int* width, int* height);

    // Pixels of the window.
    Image grab();
    // The pixels once the program has shown its first picture: until then
    // a window is all of one colour (its background), so this grabs until
    // it is not, or until the time-out (then the last grab). For a first
    // picture that is not all of one colour, drawn before one present: on
    // a busy machine the program may still be loading and drawing when its
    // window opens.
    Image grab_shown(double timeout_seconds = 10);
    uint32_t pixel(int x, int y);
    // Waits until the pixel has that colour (0xRRGGBB); false on time-out.
    bool wait_pixel(int x, int y, uint32_t rgb, double timeout_seconds = 5);

    // Keyboard, by X keysym name ("a", "Escape", "Shift_L", "eacute").
    void key_down(const std::string& keysym);
    void key_up(const std::string& keysym);
    void tap(const std::string& keysym);
    // Types a UTF-8 text, one key a character (accented letters included).
    void type(const std::string& utf8);

    // Pointer, in window pixels.
    void move(int x, int y);
    void button_down(int button = 1);
    void button_up(int button = 1);
    void click(int x, int y, int button = 1);
    // Sends n pointer motions inside the window as fast as the X server
    // takes them (a flood of input events).
    void flood_motions(int n);

    // Closes the window as a window manager does (WM_DELETE_WINDOW).
    void close();

    // Waits for the end of the program (killing it after the time-out).
    Result wait(double timeout_seconds = 10);
    // Standard output so far (without waiting for the end).
    std::string out_so_far();

    // Bytes the disk audio driver has written so far, and whether any
    // sample in them (from byte offset on) is not silent.
    std::size_t audio_bytes();
    bool audio_has_sound(std::size_t from_byte = 0);

private:
    void sync();
    XServer& x_;
    std::string dir_;
    pid_t pid_ = -1;
    int out_fd_ = -1, err_fd_ = -1;
    std::string out_, err_;
    bool finished_ = false;
    Result result_;
    Window window_ = 0;
    std::string title_;  // of the window, to find it again when SDL makes it anew
    void drain();
};

// What a program's first window is: its title (by which it is found), its
// icon title and its size.
struct FirstWindow {
    std::string title;
    std::string icon_title;
    int width = 640, height = 480;
};

// Waits for the program's first window and checks it: found by its title,
// then its icon title and its size (non-fatal checks: the test goes on).
// The window, or 0 (and a failure) when none came.
Window opened(Program& p, const FirstWindow& window, double timeout_seconds = 10);

// The prologue of a program test: an X server of its own, the program
// started on it in a fresh working directory, its first window waited for
// and checked (opened).
struct Started {
    Started(const std::string& program, const FirstWindow& window, Options options = {},
            double timeout_seconds = 10);
    XServer x;
    std::chrono::steady_clock::time_point start;  // just before the program started
    Program p;
    Window window = 0;  // 0 when no window came
};

// Whether the programs are the Windows build's, run under Wine
// (scripts/test-windows sets PIQ_TEST_WINE).
bool under_wine();

// The path of a built program and of the staged run directory.
std::string bin_dir();
std::string run_dir();

// The pixels of a window of the X server; an empty picture, and a failure of
// the test, when they cannot be read.
Image grab_window(XServer& x, Window w);

// Runs a program that opens no window to its end (console programs).
Result run_console(const std::string& name, Options options = {}, double timeout_seconds = 30);

// Removes the disk audio driver's notice from standard error.
std::string strip_audio_notice(const std::string& err);

// What a clean end's standard output must be: a text, or any_output where
// the test does not look at it.
using Output = std::optional<std::string>;
inline const Output any_output = std::nullopt;

// Whether a finished program ended cleanly: by itself (neither killed at the
// time-out nor by a signal), with status 0, `out` on its standard output
// (nothing by default) and nothing on its standard error (so no "PIQ:"
// sentence either). Otherwise says what differed, with both streams.
testing::AssertionResult ended_cleanly(const Result& r, const Output& out = std::string());

}  // namespace harness

// EXPECT_CLEAN_EXIT(result) or EXPECT_CLEAN_EXIT(result, expected_out): the
// check of ended_cleanly, non-fatal; a message can be streamed onto it.
#define EXPECT_CLEAN_EXIT(...) EXPECT_TRUE(::harness::ended_cleanly(__VA_ARGS__))
