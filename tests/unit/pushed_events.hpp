// SDL events pushed into SDL's queue, as the display would produce them, and
// a window fixture that starts each test with an empty library queue.
#pragma once

#include <gtest/gtest.h>

#include "piq.h"
#include "events/events.hpp"

namespace pushed {

inline void key(SDLKey sym, bool down, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    // Key-ups carry no character, and X gives every real key a scancode.
    e.key.keysym.unicode = down ? unicode : 0;
    e.key.keysym.scancode = 38;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// A press and its release.
inline void tap(SDLKey sym, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
{
    key(sym, true, unicode, mod);
    key(sym, false, 0, mod);
}

inline void motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

inline void button(int x, int y, bool down, Uint8 which = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

inline void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT)
{
    button(x, y, true, which);
    button(x, y, false, which);
}

inline void close()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

}  // namespace pushed

// Counts the calls of the exit function.
inline void count_exit(void* data) { ++*static_cast<int*>(data); }

class EventTest : public ::testing::Test {
protected:
    static constexpr int width = 320, height = 240;

    void SetUp() override
    {
        PIQ_create_window("test", "test", width, height);
        PIQ_execute_at_exit(nullptr, nullptr);
        // What start-up produced (the first pointer motion) is not the test's.
        while (PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != PIQ_NONE) {
        }
    }

    void TearDown() override
    {
        PIQ_execute_at_exit(nullptr, nullptr);
        PIQ_free_window();
    }

    // Registers an exit function so that a pushed close does not end the
    // test program; returns the count it keeps.
    int& keep_running()
    {
        exits_ = 0;
        PIQ_execute_at_exit(count_exit, &exits_);
        return exits_;
    }

    static PIQ_Event next_kind()
    {
        return PIQ_get_event(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
    }

    // The back buffer's pixel as 0xRRGGBB.
    static uint32_t rgb(int x, int y)
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }

private:
    int exits_ = 0;
};
