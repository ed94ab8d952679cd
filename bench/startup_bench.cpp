// Start-up time of a PIQ program: from fork and exec of first_window to the
// moment its greeting is visible on an X server of our own (Xvfb), polled
// through XGetImage every 0.2 ms. Also the time until its window exists.
// Run from the build directory: bench/startup_bench [--benchmark_...].
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;

#ifndef PIQ_BIN_DIR
#define PIQ_BIN_DIR "bin"
#endif
#ifndef PIQ_RUN_DIR
#define PIQ_RUN_DIR "run"
#endif

// One private Xvfb for the whole run.
class Server {
public:
    Server()
    {
        char pattern[] = "/tmp/piq-startup-XXXXXX";
        dir_ = mkdtemp(pattern);
        const std::string display_file = dir_ + "/display";
        pid_ = fork();
        if (pid_ == 0) {
            FILE* f = std::fopen(display_file.c_str(), "w");
            dup2(fileno(f), 3);
            // Its notes about display numbers already taken would mix with the table.
            if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && number_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(display_file);
            std::string line;
            if (std::getline(in, line) && !line.empty()) number_ = ":" + line;
        }
        if (number_.empty()) throw std::runtime_error("Xvfb did not start");
        display_ = XOpenDisplay(number_.c_str());
        if (!display_) throw std::runtime_error("cannot open the Xvfb display");
    }
    ~Server()
    {
        if (display_) XCloseDisplay(display_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        std::remove((dir_ + "/display").c_str());
        rmdir(dir_.c_str());
    }
    Display* display() const { return display_; }
    const std::string& name() const { return number_; }

private:
    std::string dir_, number_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

Server& server()
{
    static Server s;
    return s;
}

// True when a magenta pixel of the greeting (drawn at 10, 120 in a window
// that sits at the root's origin without a window manager) is on screen.
bool greeting_visible(Display* d)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), 10, 120, 80, 16, AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < image->height && !found; ++y)
        for (int x = 0; x < image->width && !found; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            found = r > 128 && b > 128 && g < 100;
        }
    XDestroyImage(image);
    return found;
}

bool has_child_window(Display* d)
{
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return false;
    if (children) XFree(children);
    return n > 0;
}

void first_frame(benchmark::State& state)
{
    Server& x = server();
    double window_ms_sum = 0;
    for (auto _ : state) {
        const auto start = clock_type::now();
        pid_t child = fork();
        if (child == 0) {
            setenv("DISPLAY", x.name().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            if (chdir(PIQ_RUN_DIR) != 0) _exit(126);
            execl(PIQ_BIN_DIR "/first_window", "first_window", static_cast<char*>(nullptr));
            _exit(127);
        }
        bool window = false;
        clock_type::time_point seen{};
        while (clock_type::now() - start < std::chrono::seconds(5)) {
            if (!window && has_child_window(x.display())) {
                window = true;
                window_ms_sum += std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
            }
            if (window && greeting_visible(x.display())) {
                seen = clock_type::now();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(child, SIGTERM);  // SDL turns it into a close: the program ends with status 0
        waitpid(child, nullptr, 0);
        if (seen == clock_type::time_point{}) {
            state.SkipWithError("the greeting did not appear within 5 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
        // Let the server forget the window before the next start.
        XSync(x.display(), False);
        while (has_child_window(x.display())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (state.iterations() > 0)
        state.counters["window_ms"] = window_ms_sum / static_cast<double>(state.iterations());
}

BENCHMARK(first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
