// The library's lifetime and the little that every family shares.
//
// Lifetime: the library starts once (from the start-up layer, or on first
// use), and each family's state is made when the family is first used. At
// the end, one shutdown releases the families in a fixed order of stages,
// before SDL goes: nothing is left to the order of static destructors, which
// under some SDL implementations run before SDL_Quit calls back into the
// library.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace piq {

// The order of the shutdown: the event filter goes first, so that SDL can
// no longer call into the library; then the audio, the fonts and the
// pictures; plain data last.
enum class Stage { events, input, audio, text, images, data };

// Starts the library, once. by_startup_layer: the start-up layer will run
// the shutdown itself at the end of the process; otherwise (a program with a
// main of its own, the tests) the shutdown is registered with atexit.
void start(bool by_startup_layer = false);

// Runs every release registered, stage by stage, each once. Families that
// are used again afterwards start afresh.
void shutdown();

// Registers the release of a family's state at its stage; a second
// registration with the same key replaces the first.
void at_shutdown(Stage stage, const void* key, std::function<void()> release);

// When the library started.
std::chrono::steady_clock::time_point start_time();

// The state of one family: made on first use, released by the shutdown (or
// earlier, by the family itself, e.g. when the program frees the audio).
template <class T, Stage S>
class Family {
public:
    constexpr Family() = default;
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    T& get()
    {
        if (!state_) make();
        return *state_;
    }
    // The state if the family has started, else null (nothing is made).
    T* if_started() const { return state_.get(); }
    void release() { state_.reset(); }

private:
    void make()
    {
        start();
        state_ = std::make_unique<T>();
        at_shutdown(S, this, [this] { release(); });
    }
    std::unique_ptr<T> state_;
};

// ---- Diagnostics ------------------------------------------------------------

// Records why a call failed, for PIQ_get_last_error. A text starts with
// what is at fault (docs/ARCHITECTURE.md, "Errors"): the call ("PIQ_fn: ...",
// or the misuse sentences "PIQ_fn was ..."), the file (set_file_error) or
// the XML path ("XML path \"P\" ..."), or, when the system or a library
// underneath fails, what could not be done ("cannot ...: its words").
void set_error(const std::string& message);
// The same for a file: names the path and the working directory.
void set_file_error(const char* path, const std::string& what);
// The reason last recorded.
const std::string& last_error();

// Keeps what third-party code writes on standard error (decoders, audio
// drivers) off the program's standard error while it lives.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// ---- Small shared helpers ---------------------------------------------------

// SDL 1.2 keeps coordinates and sizes in 16 bits: anything beyond is far
// outside any window, so clamping keeps it outside.
inline std::int16_t clamp16(long long v)
{
    return static_cast<std::int16_t>(std::clamp<long long>(v, INT16_MIN, INT16_MAX));
}
inline std::uint16_t clamp_u16(long long v)
{
    return static_cast<std::uint16_t>(std::clamp<long long>(v, 0, UINT16_MAX));
}

// A duplicate of the text in memory from malloc (the caller frees it).
char* malloc_copy(const std::string& text);


// A text with the blanks and line ends at its end removed (third-party
// messages end with a newline).
std::string without_trailing_blanks(std::string text);

}  // namespace piq
