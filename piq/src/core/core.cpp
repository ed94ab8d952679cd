// The library's lifetime, its last error and the shared helpers.
#include "core/core.hpp"
#include "core/guard.hpp"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "piq.h"
#include "platform/platform.hpp"

namespace piq {

namespace {

struct Release {
    Stage stage;
    const void* key;
    std::function<void()> run;
};

bool started = false;
std::chrono::steady_clock::time_point origin;
std::vector<Release> releases;
std::string last_error_text;

void shutdown_at_exit() { shutdown(); }

}  // namespace

void start(bool by_startup_layer)
{
    if (started) return;
    started = true;
    origin = std::chrono::steady_clock::now();
    if (!by_startup_layer) std::atexit(shutdown_at_exit);
}

void shutdown()
{
    // Releases may register others (a family used while another goes):
    // those wait for the next shutdown.
    std::vector<Release> due;
    due.swap(releases);
    std::stable_sort(due.begin(), due.end(),
                     [](const Release& a, const Release& b) { return a.stage < b.stage; });
    for (Release& r : due) r.run();
}

void at_shutdown(Stage stage, const void* key, std::function<void()> release)
{
    for (Release& r : releases) {
        if (r.key == key) {
            r = Release{stage, key, std::move(release)};
            return;
        }
    }
    releases.push_back(Release{stage, key, std::move(release)});
}

std::chrono::steady_clock::time_point start_time()
{
    start();
    return origin;
}

void set_error(const std::string& message) { last_error_text = message; }

const std::string& last_error() { return last_error_text; }

void note_exception(const char* function) noexcept
{
    const char* what = "out of memory";
    try {
        throw;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
        // A size beyond what a container can hold: memory again.
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an unexpected failure";
    }
    try {
        last_error_text = std::string(function) + ": " + what;
    } catch (...) {
        // No memory for the message: the short text fits the string's own
        // storage (it never needs an allocation).
        last_error_text.assign("out of memory");
    }
}

void set_file_error(const char* path, const std::string& what)
{
    const Result<std::string> cwd = platform::current_directory();
    set_error(std::string(path ? path : "(null)") + ": " + what +
              " (working directory: " + (cwd ? *cwd : std::string("unknown")) + ")");
}

QuietStderr::QuietStderr() : saved_(platform::silence_stderr()) {}

QuietStderr::~QuietStderr() { platform::restore_stderr(saved_); }

char* malloc_copy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string without_trailing_blanks(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace piq

extern "C" {

const char* PIQ_get_last_error(void) { return piq::last_error().c_str(); }

// The start-up layer's hooks (not in the public header: a program never
// calls them). The start-up layer declares them weak, so that a program
// linked with it alone, without the library, still links.
__attribute__((visibility("default"))) void piq_library_start(void) { piq::start(true); }

__attribute__((visibility("default"))) void piq_library_shutdown(void) { piq::shutdown(); }

}  // extern "C"
