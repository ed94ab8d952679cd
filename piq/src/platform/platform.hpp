// Everything that differs between the places the library runs, behind one
// small interface: the rest of the library calls these and nothing of the
// operating system, the display system or the SDL implementation directly.
//
// The places today: Linux and other POSIX systems (posix.cpp,
// posix_libraries.cpp); the SDL 1.2 underneath, the classic one or
// sdl12-compat over SDL 2 or over SDL 3, and the displays it finds, X11 or
// Wayland (sdl12.cpp, desktop_modes.cpp, x11.cpp); the browser (web.cpp, with posix.cpp; its
// substitutes for SDL functions are web/port/, force-included by web/).
//
// What a new platform provides (a checklist; the files of an existing one
// are the template):
//   1. Files: open_for_reading (a UTF-8 path; a descriptor or an errno
//      value), status_of, read_some, close_file, path_kind, error_text.
//   2. Texts of the system: current_directory, home_directory,
//      temporary_directory (UTF-8), set_environment, local_time,
//      read_real (locale-independent strtod).
//   3. Standard error: silence_stderr / restore_stderr (the null device).
//   4. Shared libraries, where libraries are opened on first use:
//      open_library (a list of candidate names), find_symbol,
//      library_mapped; open_carried (the library's own data read from its
//      file, or null).
//   5. The SDL underneath and the display: underneath, start_video
//      (the video driver choice and the refusals), no_display_reason,
//      normalise_key, user_motion, replays_held_modifier and
//      events_pumped, set_icon_title, fits_full_screen,
//      show_whole_full_screen, new_size_needs_new_video,
//      video_stop_frees_surface_formats, wait_for_display_input.
//   6. The mixer underneath: wav_music_needs_stereo, free_reader.
//   7. Its files listed in the build: CMakeLists.txt selects the
//      platform/ files of each build by name.
// Every function has a meaning on every platform: where a platform has
// nothing to do (no icon title in the browser), it does nothing, as said
// at each function.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>

#include "pure/reason.hpp"

namespace piq::platform {

// ---- Files ------------------------------------------------------------------

// A file opened for reading (without blocking on a named pipe, not
// inherited by child processes), or why not: error is an errno value.
struct Opened {
    int fd = -1;
    int error = 0;
};
Opened open_for_reading(const char* utf8_path);

// What a descriptor refers to; error is an errno value (0: known).
struct FileStatus {
    int error = 0;
    bool regular = false;
    std::uintmax_t size = 0;
};
FileStatus status_of(int fd);

// Reads at most size bytes: how many (0 at the end), or -1 with the errno
// value in *error. Interrupted reads are retried here.
long long read_some(int fd, void* buffer, std::size_t size, int* error);

void close_file(int fd);

// What is at a UTF-8 path, links followed: nothing (or nothing that can be
// asked about), a regular file, a directory, or something else.
enum class PathKind { none, file, directory, other };
PathKind path_kind(const char* utf8_path);

// The text of an errno value, as the system gives it.
std::string error_text(int error);

// ---- Texts of the system -------------------------------------------------------

// The working directory as UTF-8, or nothing with the reason in *why.
Result<std::string> current_directory();
// The user's home directory as UTF-8 (HOME, else the system's record of
// the user), or nothing.
std::optional<std::string> home_directory();
// The directory for temporary files as UTF-8 (TMPDIR, else the system's).
std::string temporary_directory();
// Sets an environment variable (replacing it); false when it cannot.
bool set_environment(const char* name, const char* value);
// The local date and time of t; false when it cannot be had.
bool local_time(std::time_t t, std::tm* out);
// strtod in the C locale, whatever the program's locale: the value, the
// end of what was read in *end (as strtod); nothing when the C locale
// cannot be had.
std::optional<double> read_real(const char* text, char** end);

// ---- Standard error -------------------------------------------------------------

// Points standard error at the null device: a token for restore_stderr
// (-1: nothing was changed). What was buffered is flushed first.
int silence_stderr();
void restore_stderr(int token);

// ---- Shared libraries opened on first use ------------------------------------------

// The first of names that opens (each a file name the system's loader
// finds), or null with the loader's reason in *why.
Result<void*> open_library(std::initializer_list<const char*> names);
// A symbol of an opened library, or null.
void* find_symbol(void* library, const char* name);
// Whether a library whose file name starts with prefix is mapped into the
// process (how the SDL under sdl12-compat is told apart).
bool library_mapped(const char* prefix);

// ---- Data the library carries ---------------------------------------------------------

// A reader of size bytes at data, bytes the library carries in its
// read-only data (the default font), that takes them from the library's
// file with reads, as from any other file: the process then holds only the
// pieces its reader copies, not every page of the mapping that the
// processor touches and the pages the system maps around each of them.
// Null where that file cannot be read and checked to be the one mapped (the
// browser, a library rebuilt under the program): the caller then reads the
// bytes in memory.
SDL_RWops* open_carried(const unsigned char* data, std::size_t size);

// ---- The SDL underneath and the display ----------------------------------------------

// Which SDL 1.2 the library runs on: the classic one, or sdl12-compat
// (SDL 1.2's API, versions from 1.2.50) over SDL 2 or over SDL 3 (through
// sdl2-compat). The browser's SDL counts as the classic one.
enum class Sdl { classic, over_sdl2, over_sdl3 };
Sdl underneath();
// Whether SDL 1.2 is sdl12-compat (over SDL 2 or SDL 3).
inline bool over_sdl2() { return underneath() != Sdl::classic; }

// Starts SDL's video on the driver the library chooses: X11 where there is
// an X display, Wayland where there is only a Wayland display
// (sdl12-compat only), SDL's default elsewhere, or what the user chose in
// SDL_VIDEODRIVER; a driver that shows no window (text art, off-screen) is
// refused unless the user chose it. No reason when the video runs, else why
// no window can be opened (the video is then not running).
Reason start_video();

// The one line that says there is no display to open a window on.
const char* no_display_reason();

// Makes a key event say what the classic SDL 1.2 says: a modifier key's own
// press or release does not carry its own modifier bit, and Ctrl with a
// letter gives the letter's control code (Ctrl+A: 1).
void normalise_key(SDL_keysym& key);

// Whether a pointer motion that SDL reports is one the user made. SDL for
// Windows also reports where the pointer is, held to the window's edges,
// when a window opens with the pointer elsewhere; the display reports none
// while the pointer is outside the window and no button is held, as on X11.
// Elsewhere every motion is the user's.
bool user_motion(const SDL_MouseMotionEvent& motion);

// Whether an event only repeats a modifier key that was held before the
// window had the input focus: SDL 3 (under sdl2-compat) follows each focus
// gain with presses of the modifiers being held, which the classic SDL and
// SDL 2 do not send; the library drops them, so that a program started with
// Shift held does not see a Shift press. Sees every event in the order SDL
// makes them; events_pumped() marks the end of each pump, after which a
// modifier press is the user's again.
bool replays_held_modifier(const SDL_Event& event);
void events_pumped();

// Gives the window its icon title where SDL does not (SDL 2 has none):
// WM_ICON_NAME and _NET_WM_ICON_NAME on an X11 window; nothing elsewhere.
// Called as soon as a window exists, after each video mode.
void set_icon_title(const std::string& utf8);

// Whether a picture of this size can be shown full screen: whether it fits
// in the largest full-screen mode that SDL lists (the browser's canvas
// takes any size).
bool fits_full_screen(int width, int height);

// Once a full-screen mode is set: makes the whole picture visible. Under
// sdl12-compat on X11 without a window manager, SDL 2 keeps its window
// where it was and draws the scaled picture for a screen-sized one, so that
// only a part shows: the window is moved over the whole screen.
void show_whole_full_screen();

// Blocks until input may have arrived from the display or ms milliseconds
// have passed (at most a few milliseconds at a time); never spins. On X11,
// a poll on the display's connection; elsewhere a short sleep.
void wait_for_display_input(int ms);

// Whether a window of another size needs SDL's video started anew. Under
// SDL 3.4 (through sdl2-compat; 3.2 is right) the window that sdl12-compat
// resizes keeps the surface of its earlier size: a larger size crashes as it
// is shown, a smaller one shows scrambled. A window made afresh at the new
// size is right (it opens where SDL places a new window).
bool new_size_needs_new_video();

// Whether SDL itself must be kept started while its video stops (a window
// of another size under SDL 3.4, PIQ_free_window, the end). Under SDL 3
// (sdl2-compat), sdl12-compat stops the whole of SDL when its last
// subsystem stops, and SDL 3 then frees the pixel formats that the surfaces
// still alive point to (the cached texts, the program's pictures): their
// next blit reads freed memory and divides by zero.
bool video_stop_frees_surface_formats();

// Whether a WAV music must reach SDL_mixer in stereo, the device's own
// channels. Under SDL 3 (sdl2-compat), the conversion that SDL_mixer 1.2's
// WAV music stream asks for between other channel counts and the device's
// is wrong: from mono it yields twice the bytes of the buffer it mixes into
// and writes past the device's buffer (the heap is corrupted, the program
// dies); from more channels it yields too few and the music plays slowly.
// Sounds, converted whole as they load, and Ogg music are not concerned.
bool wav_music_needs_stereo();

// Releases a reader of SDL's (SDL_RWops) made from memory, as the SDL
// underneath wants it released.
void free_reader(SDL_RWops* reader);

}  // namespace piq::platform
