// Waits: for a time, a key press, a click, or the first of several.
#include <chrono>
#include <cmath>

#include "events/events.hpp"
#include "window/window.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"

namespace piq {

namespace {

using events::Event;
using events::Clock;

enum Accept : unsigned { accept_key = 1, accept_click = 2 };

// A key press or a press of one of the three mouse buttons (the wheel is
// not a click).
bool ends_wait(const Event& e, unsigned accept)
{
    if ((accept & accept_key) && e.kind == PIQ_KEY) return e.state == PIQ_PRESSED;
    if ((accept & accept_click) && e.kind == PIQ_MOUSE_BUTTON)
        return e.state == PIQ_PRESSED && e.button >= PIQ_BUTTON_LEFT && e.button <= PIQ_BUTTON_RIGHT;
    return false;
}

// Takes the queue's events in order until one ends the wait; the others
// (releases, motions, inputs of a kind not waited for) are dropped, but for
// input-box answers, which stay queued for PIQ_get_event.
bool take_ending_event(unsigned accept, Event* found)
{
    auto& queue = events::queue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (ends_wait(*it, accept)) {
            *found = std::move(*it);
            queue.erase(it);
            return true;
        }
        it = it->kind == PIQ_INPUT_BOX ? it + 1 : queue.erase(it);
    }
    return false;
}

// The wait behind every PIQ_wait_ call: returns the kind of the event that
// ended it, or PIQ_NONE when the time ran out (seconds < 0: no limit) or,
// for an input wait, when the window was closed with an exit function
// registered (so that the program regains control).
PIQ_Event wait_for(unsigned accept, double seconds, Event* found)
{
    bool limited = seconds >= 0;
    Clock::time_point end{};
    if (limited) {
        // Beyond a year is as good as forever, and keeps the sum in range.
        double s = std::isfinite(seconds) ? std::min(seconds, 3.2e7) : 3.2e7;
        end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    }
    // Without a window no input can come: an endless wait would never end.
    if (accept && !limited && !window::is_open()) return PIQ_NONE;
    PIQ_Event kind = PIQ_NONE;
    events::wait(limited ? &end : nullptr, [&](bool closed) {
        if (accept && take_ending_event(accept, found)) {
            kind = found->kind;
            return events::Next::stop;
        }
        // A plain time wait goes on: the program asked for that time.
        if (accept && closed) return events::Next::stop;
        return events::Next::block;
    });
    return kind;
}

// Seconds as the waits take them: negative, NaN and zero wait no time.
double time_limit(double seconds) { return seconds > 0 ? seconds : 0; }

void write_key(const Event& e, PIQ_Event kind, PIQ_Keyboard_button* key,
               PIQ_Keyboard_modifier* mod, int* unicode)
{
    if (kind != PIQ_KEY) return;
    if (key) *key = e.key;
    if (mod) *mod = e.mod;
    if (unicode) *unicode = e.unicode;
}

void write_click(const Event& e, PIQ_Event kind, int* x, int* y)
{
    if (kind != PIQ_MOUSE_BUTTON) return;
    if (x) *x = e.x;
    if (y) *y = e.y;
}

}  // namespace

}  // namespace piq

using piq::events::Event;

namespace piq {
// What a wait for input without time limit does without a window.
constexpr const char* without_window =
    "it returned PIQ_NONE at once, as no key or click reaches a program without a window";
}  // namespace piq

extern "C" {

void PIQ_wait_seconds(double seconds)
{
    piq::guarded("PIQ_wait_seconds", [&] {
        piq::window::entering_wait("PIQ_wait_seconds");
        Event unused;
        if (seconds > 0) {
            piq::wait_for(0, seconds, &unused);
        } else {
            piq::events::pump();
        }
    });
}

PIQ_Event PIQ_wait_mouse(int* x, int* y)
{
    return piq::guarded("PIQ_wait_mouse", PIQ_NONE, [&]() -> PIQ_Event {
        // (The hint first: it is told for a window drawn into, even when
        // the library took it since.)
        piq::window::entering_wait("PIQ_wait_mouse");
        if (!piq::window::need("PIQ_wait_mouse", piq::without_window)) return PIQ_NONE;
        Event e;
        PIQ_Event kind = piq::wait_for(piq::accept_click, -1, &e);
        piq::write_click(e, kind, x, y);
        return kind;
    });
}

PIQ_Event PIQ_wait_keyboard(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod, int* unicode)
{
    return piq::guarded("PIQ_wait_keyboard", PIQ_NONE, [&]() -> PIQ_Event {
        // (The hint first: it is told for a window drawn into, even when
        // the library took it since.)
        piq::window::entering_wait("PIQ_wait_keyboard");
        if (!piq::window::need("PIQ_wait_keyboard", piq::without_window)) return PIQ_NONE;
        Event e;
        PIQ_Event kind = piq::wait_for(piq::accept_key, -1, &e);
        piq::write_key(e, kind, key, mod, unicode);
        return kind;
    });
}

PIQ_Event PIQ_wait_keyboard_or_seconds(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod,
                                       int* unicode, double seconds)
{
    return piq::guarded("PIQ_wait_keyboard_or_seconds", PIQ_NONE, [&]() -> PIQ_Event {
        piq::window::entering_wait("PIQ_wait_keyboard_or_seconds");
        Event e;
        PIQ_Event kind = piq::wait_for(piq::accept_key, piq::time_limit(seconds), &e);
        piq::write_key(e, kind, key, mod, unicode);
        return kind;
    });
}

PIQ_Event PIQ_wait_mouse_or_seconds(int* x, int* y, double seconds)
{
    return piq::guarded("PIQ_wait_mouse_or_seconds", PIQ_NONE, [&]() -> PIQ_Event {
        piq::window::entering_wait("PIQ_wait_mouse_or_seconds");
        Event e;
        PIQ_Event kind = piq::wait_for(piq::accept_click, piq::time_limit(seconds), &e);
        piq::write_click(e, kind, x, y);
        return kind;
    });
}

PIQ_Event PIQ_wait_keyboard_or_mouse(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod,
                                     int* unicode, int* x, int* y)
{
    return piq::guarded("PIQ_wait_keyboard_or_mouse", PIQ_NONE, [&]() -> PIQ_Event {
        // (The hint first: it is told for a window drawn into, even when
        // the library took it since.)
        piq::window::entering_wait("PIQ_wait_keyboard_or_mouse");
        if (!piq::window::need("PIQ_wait_keyboard_or_mouse", piq::without_window)) return PIQ_NONE;
        Event e;
        PIQ_Event kind = piq::wait_for(piq::accept_key | piq::accept_click, -1, &e);
        piq::write_key(e, kind, key, mod, unicode);
        piq::write_click(e, kind, x, y);
        return kind;
    });
}

PIQ_Event PIQ_wait_keyboard_or_mouse_or_seconds(PIQ_Keyboard_button* key,
                                                PIQ_Keyboard_modifier* mod, int* unicode,
                                                int* x, int* y, double seconds)
{
    return piq::guarded("PIQ_wait_keyboard_or_mouse_or_seconds", PIQ_NONE, [&]() -> PIQ_Event {
        piq::window::entering_wait("PIQ_wait_keyboard_or_mouse_or_seconds");
        Event e;
        PIQ_Event kind =
            piq::wait_for(piq::accept_key | piq::accept_click, piq::time_limit(seconds), &e);
        piq::write_key(e, kind, key, mod, unicode);
        piq::write_click(e, kind, x, y);
        return kind;
    });
}

}  // extern "C"
