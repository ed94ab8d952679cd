// The event pump, the queue, the window close, device state and the exit
// function.
#include "events/events.hpp"


#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.hpp"
#include "core/core.hpp"
#include "core/guard.hpp"

namespace piq::events {

namespace {

struct Events {
    Events() = default;
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    // The filter goes with the queue it fills: after this, SDL (its quit
    // included) no longer calls into the library.
    ~Events()
    {
        if (filter_installed) SDL_SetEventFilter(nullptr);
    }
    std::deque<Event> queue;
    bool filter_installed = false;
    bool close_requested = false;
    void (*exit_function)(void*) = nullptr;
    void* exit_data = nullptr;
    bool exit_function_called = false;
    Router router = nullptr;
    void (*expose_handler)() = nullptr;
};

// Released first of all.
Family<Events, Stage::events> family;

// Called by SDL for every event it produces, before its own queue: the
// event goes to the library's queue instead, so SDL's 127-event queue never
// fills and never drops the window close.
// Called by SDL (C code): an event that cannot be kept for want of memory
// is dropped rather than let an exception through SDL.
int SDLCALL filter(const SDL_Event* event)
{
    return guarded("the event filter", 0, [&] {
        if (platform::replays_held_modifier(*event)) return 0;
        switch (event->type) {
        case SDL_QUIT:
            family.get().close_requested = true;
            return 0;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            take(*event);
            return 0;
        default:
            return 1;  // window events (expose, focus) stay with SDL
        }
    });
}

}  // namespace

std::deque<Event>& queue() { return family.get().queue; }

void push(Event event)
{
    auto& q = queue();
    if (q.size() >= max_events) {
        // Input-box answers carry what the user typed: drop the oldest key
        // or mouse event instead, and an answer only when nothing else is
        // left to drop.
        auto oldest = std::find_if(q.begin(), q.end(), [](const Event& e) { return e.kind != PIQ_INPUT_BOX; });
        q.erase(oldest != q.end() ? oldest : q.begin());
    }
    q.push_back(std::move(event));
}

void take(const SDL_Event& original)
{
    // Key values as the classic SDL 1.2 gives them, on both implementations
    // (platform.hpp), for the program and the input boxes alike.
    SDL_Event sdl = original;
    if (sdl.type == SDL_KEYDOWN || sdl.type == SDL_KEYUP) platform::normalise_key(sdl.key.keysym);
    // Only the motions the user made (platform.hpp).
    if (sdl.type == SDL_MOUSEMOTION && !platform::user_motion(sdl.motion)) return;
    Event e;
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A change of video mode makes SDL release the keys being held,
        // with scancode 0: the user did nothing, the program is not told.
        if (sdl.type == SDL_KEYUP && sdl.key.keysym.scancode == 0) return;
        e.kind = PIQ_KEY;
        e.key = static_cast<PIQ_Keyboard_button>(sdl.key.keysym.sym);
        e.mod = static_cast<PIQ_Keyboard_modifier>(sdl.key.keysym.mod);
        e.unicode = sdl.key.keysym.unicode;
        e.state = sdl.type == SDL_KEYDOWN ? PIQ_PRESSED : PIQ_RELEASED;
        break;
    case SDL_MOUSEMOTION:
        e.kind = PIQ_MOUSE_MOTION;
        e.x = sdl.motion.x;
        e.y = sdl.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.kind = PIQ_MOUSE_BUTTON;
        e.x = sdl.button.x;
        e.y = sdl.button.y;
        e.button = static_cast<PIQ_Mouse_button>(sdl.button.button);
        e.state = sdl.type == SDL_MOUSEBUTTONDOWN ? PIQ_PRESSED : PIQ_RELEASED;
        break;
    default:
        return;
    }
    Router router = family.get().router;
    Route route = router ? router(sdl) : Route{};
    if (route.answer) {
        Event answer;
        answer.kind = PIQ_INPUT_BOX;
        answer.box = route.answer->box;
        answer.text = std::move(route.answer->text);
        push(std::move(answer));
    }
    if (!route.taken) push(std::move(e));
}

bool pump()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    Events& s = family.get();
    SDL_PumpEvents();
    platform::events_pumped();
    // What the filter let through: window events, and whatever was put
    // into SDL's queue directly with SDL_PushEvent, which bypasses the
    // filter.
    // (SDL_PeepEvents, not SDL_PollEvent: that would ask the X server again
    // for every event taken, and once more to find the queue empty.)
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
        if (event.type == SDL_VIDEOEXPOSE && s.expose_handler) s.expose_handler();
        if (event.type == SDL_QUIT) s.close_requested = true;
        take(event);
    }
    if (!s.close_requested) return false;
    s.close_requested = false;
    if (s.exit_function) {
        if (!s.exit_function_called) {
            s.exit_function_called = true;
            s.exit_function(s.exit_data);
        }
        return true;
    }
    // The library goes in order now, then exit (not _exit) flushes what the
    // program printed.
    shutdown();
    std::exit(0);
}

void block_for_input(int ms) { platform::wait_for_display_input(ms); }

void set_router(Router router) { family.get().router = router; }

void on_expose(void (*handler)()) { family.get().expose_handler = handler; }

void attach()
{
    family.get().filter_installed = true;
    SDL_SetEventFilter(filter);
}

void drop_all()
{
    if (Events* s = family.if_started()) s->queue.clear();
}

void drop_answers_of(PIQ_Input_box box)
{
    if (Events* s = family.if_started())
        std::erase_if(s->queue, [box](const Event& e) { return e.box == box; });
}

}  // namespace piq::events

extern "C" {

PIQ_Event PIQ_get_event(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod, int* unicode,
                        char** text, PIQ_Input_box* box, int* x, int* y,
                        PIQ_Mouse_button* button, PIQ_Button_state* button_state)
{
    return piq::guarded("PIQ_get_event", PIQ_NONE, [&]() -> PIQ_Event {
        piq::events::pump();
        auto& q = piq::events::queue();
        if (q.empty()) return PIQ_NONE;
        piq::events::Event e = std::move(q.front());
        q.pop_front();
        switch (e.kind) {
        case PIQ_KEY:
            if (key) *key = e.key;
            if (mod) *mod = e.mod;
            if (unicode) *unicode = e.unicode;
            if (button_state) *button_state = e.state;
            break;
        case PIQ_INPUT_BOX:
            if (text) *text = piq::malloc_copy(e.text);
            if (box) *box = e.box;
            break;
        case PIQ_MOUSE_MOTION:
            if (x) *x = e.x;
            if (y) *y = e.y;
            break;
        case PIQ_MOUSE_BUTTON:
            if (x) *x = e.x;
            if (y) *y = e.y;
            if (button) *button = e.button;
            if (button_state) *button_state = e.state;
            break;
        case PIQ_NONE:
            break;
        }
        return e.kind;
    });
}

PIQ_Button_state PIQ_get_keyboard_state(PIQ_Keyboard_button key)
{
    return piq::guarded("PIQ_get_keyboard_state", PIQ_RELEASED, [&]() -> PIQ_Button_state {
        piq::events::pump();
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return PIQ_RELEASED;
        int count = 0;
        const Uint8* keys = SDL_GetKeyState(&count);
        int k = static_cast<int>(key);
        if (!keys || k < 0 || k >= count) return PIQ_RELEASED;
        return keys[k] ? PIQ_PRESSED : PIQ_RELEASED;
    });
}

void PIQ_get_mouse_position(int* x, int* y)
{
    piq::guarded("PIQ_get_mouse_position", [&] {
        piq::events::pump();
        int mx = 0, my = 0;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetMouseState(&mx, &my);
        if (x) *x = mx;
        if (y) *y = my;
    });
}

PIQ_Button_state PIQ_get_mouse_button_state(PIQ_Mouse_button button)
{
    return piq::guarded("PIQ_get_mouse_button_state", PIQ_RELEASED, [&]() -> PIQ_Button_state {
        piq::events::pump();
        int b = static_cast<int>(button);
        if (!SDL_WasInit(SDL_INIT_VIDEO) || b < 1 || b > 8) return PIQ_RELEASED;
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(b)) ? PIQ_PRESSED : PIQ_RELEASED;
    });
}

void PIQ_execute_at_exit(void (*function)(void* data), void* data)
{
    piq::guarded("PIQ_execute_at_exit", [&] {
        piq::events::Events& s = piq::events::family.get();
        s.exit_function = function;
        s.exit_data = data;
        s.exit_function_called = false;
    });
}

}  // extern "C"
