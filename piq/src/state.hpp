// The library's one state and the helpers that every family shares.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <bitset>
#include <chrono>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "piq.h"

namespace piq {

// ---- RAII wrappers for SDL resources --------------------------------------

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// A new 32-bit RGBA surface in the library's pixel format (R, G, B, A bytes
// in memory order, whatever the host's endianness), with per-pixel alpha.
SurfacePtr make_rgba_surface(int width, int height);

// ---- Text cache --------------------------------------------------------------

// Rendering a string with SDL_ttf costs far more than blitting it, and
// programs redraw the same strings every frame: keep the last few hundred
// rendered strings, least recently used evicted. Found by hashing, so that
// a program whose texts change every frame (a clock, a counter) pays the
// same small lookup as one that redraws a fixed line.
class TextCache {
public:
    static constexpr std::size_t capacity = 256;
    // The rendered text (never null for a non-empty text that the font can
    // render); owned by the cache, valid until the next call.
    SDL_Surface* get(TTF_Font* font, std::string_view text, PIQ_Color color);
    void clear();
    // Drops every string rendered in that font (before the font is closed).
    void forget(TTF_Font* font);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TTF_Font* font;
        PIQ_Color color;
        std::string text;
        SurfacePtr surface;
    };
    // The key views the text held by its entry (list nodes do not move).
    struct Key {
        TTF_Font* font;
        PIQ_Color color;
        std::string_view text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = std::hash<std::string_view>{}(k.text);
            h ^= std::hash<const void*>{}(k.font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            return h ^ (static_cast<std::size_t>(k.color) * 0xFF51AFD7ED558CCDull);
        }
    };
    std::list<Entry> entries_;  // most recently used at the front
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

// ---- Events ----------------------------------------------------------------

// One event of the library's queue, as PIQ_get_event hands it out.
struct Event {
    PIQ_Event kind = PIQ_NONE;
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    PIQ_Keyboard_modifier mod = PIQ_KEYBOARD_KMOD_NONE;
    int unicode = 0;
    PIQ_Button_state state = PIQ_RELEASED;  // keys and mouse buttons
    int x = 0, y = 0;                       // mouse events
    PIQ_Mouse_button button = PIQ_BUTTON_LEFT;
    PIQ_Input_box box = nullptr;  // input-box events
    std::string text;             // input-box events
};

// ---- The state -------------------------------------------------------------

struct State {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Releases everything in an order that suits SDL (before SDL_Quit).
    void shutdown();

    // Window.
    SDL_Surface* screen = nullptr;  // the back buffer; owned by SDL
    bool full_screen = false;
    std::string title, icon_title;
    SurfacePtr saved_screen;

    // Events: SDL's events, taken by an event filter as SDL produces them so
    // that SDL's own small queue never fills and drops the window close,
    // routed through the input boxes and kept in the program's terms. When
    // the queue is full the oldest key or mouse event goes; the close is a
    // flag, never queued, so it is never lost.
    std::deque<Event> events;
    static constexpr std::size_t max_events = 4096;
    bool close_requested = false;
    void (*exit_function)(void*) = nullptr;
    void* exit_data = nullptr;
    bool exit_function_called = false;

    // Input boxes (owned by the program through their handles).
    std::vector<PIQ_Input_box> input_boxes;
    PIQ_Input_box focused_box = nullptr;
    // Keys and mouse buttons whose press went to an input box: their release
    // goes there too, even when the focus has moved on since.
    std::bitset<SDLK_LAST> keys_taken_by_box;
    unsigned buttons_taken_by_box = 0;  // bit n for button n

    // Text.
    FontPtr default_font;
    TextCache text_cache;

    // Time.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double frame_period = 1.0 / 24.0;  // seconds
    std::chrono::steady_clock::time_point next_frame{};
    bool pacing_started = false;

    // Random values.
    std::mt19937_64 random_engine;

    // Audio.
    bool audio_open = false;
    // For each mixing channel, the number of the last sound started on it
    // (sounds are numbered as they start), to find the oldest.
    std::vector<unsigned long> channel_sound_numbers;
    unsigned long sounds_started = 0;

    // Diagnostics.
    std::string last_error;

    // Directory texts handed out (kept for the life of the program).
    std::string current_directory, temporary_directory, home_directory;
    // Every directory text handed out so far, so that an earlier one stays
    // valid when the directory (or TMPDIR, HOME) changes: a set's elements
    // never move.
    std::set<std::string> directory_texts;
};

State& state();

// Records why a call failed, for PIQ_get_last_error.
void set_error(const std::string& message);
// The same for a file: names the path and the working directory.
void set_file_error(const char* path, const std::string& what);

// Brings SDL's video (and the event filter) up; false when that fails.
bool ensure_video();
// Brings SDL_ttf and the default font up; the default font or null.
TTF_Font* default_font();

// Moves what SDL has produced into the library's queue and handles a window
// close (calls the exit function once, or ends the program with status 0).
// Every call that presents, waits or reads input calls it. True when a close
// was handled by the exit function during this call (waits then return).
bool pump_events();

// Sleeps about ms milliseconds while staying responsive to the window close.
void sleep_responsive(int ms);

// Blocks until input may have arrived from the display or ms milliseconds
// have passed (at most a few milliseconds at a time); never spins.
void block_for_input(int ms);

// Turns one of SDL's key or mouse events into the library's terms: an input
// box may take it, else it joins the queue. Other kinds are ignored.
void take_input_event(const SDL_Event& event);

// Adds an event at the end of the queue, dropping the oldest key or mouse
// event when the queue is full.
void queue_event(Event event);

// Offers an SDL key or mouse event to the input boxes; true when one of them
// took it (the program must not see it).
bool input_boxes_take(const SDL_Event& event);

// The UTF-8 encoding of a code point (0 to 0x10FFFF).
std::string utf8_of(int code_point);

// A duplicate of the text in memory from malloc (the caller frees it).
char* malloc_copy(const std::string& text);

// Colour components.
inline Uint8 red_of(PIQ_Color c) { return static_cast<Uint8>(c >> 24); }
inline Uint8 green_of(PIQ_Color c) { return static_cast<Uint8>(c >> 16); }
inline Uint8 blue_of(PIQ_Color c) { return static_cast<Uint8>(c >> 8); }
inline Uint8 alpha_of(PIQ_Color c) { return static_cast<Uint8>(c); }

}  // namespace piq

// Handles the image and sound families share with animations.
struct PIQ_Image_t {
    piq::SurfacePtr surface;  // 32-bit RGBA (make_rgba_surface's format)
};

struct PIQ_Sound_t {
    piq::ChunkPtr chunk;
};
