// The event queue, device state and the exit function.
#include <algorithm>

#include "state.hpp"

namespace piq {

// Keeps the queue at no more than State::max_events by removing one event before it appends, so
// the order stays oldest first and the newest event is always kept.
void queue_event(Event event)
{
    State& s = state();
    if (s.events.size() >= State::max_events) {
        // Input-box answers carry what the user typed: drop the oldest key
        // or mouse event instead, and an answer only when nothing else is
        // left to drop.
        auto oldest = std::find_if(s.events.begin(), s.events.end(),
                                   [](const Event& e) { return e.kind != PIQ_INPUT_BOX; });
        // find_if gives end() when the queue holds nothing but input-box answers; erasing end() is
        // undefined, so the front, the oldest answer, goes instead.
        s.events.erase(oldest != s.events.end() ? oldest : s.events.begin());
    }
    s.events.push_back(std::move(event));
}

void take_input_event(const SDL_Event& sdl)
{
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
    // The boxes are offered the raw SDL event only after the switch, so ignored kinds and the
    // scancode 0 releases never reach them. An event they take is not queued for the program.
    if (input_boxes_take(sdl)) return;
    queue_event(std::move(e));
}

}  // namespace piq

using piq::state;

extern "C" {

// Pumps first, then hands out at most one event. Only the outputs that belong to the returned kind
// are written; the others keep the caller's values, and a null pointer skips its output.
PIQ_Event PIQ_get_event(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod, int* unicode,
                        char** text, PIQ_Input_box* box, int* x, int* y,
                        PIQ_Mouse_button* button, PIQ_Button_state* button_state)
{
    piq::State& s = state();
    piq::pump_events();
    if (s.events.empty()) return PIQ_NONE;
    // Moved out before pop_front, which destroys the element in the queue.
    piq::Event e = std::move(s.events.front());
    s.events.pop_front();
    switch (e.kind) {
    case PIQ_KEY:
        if (key) *key = e.key;
        if (mod) *mod = e.mod;
        if (unicode) *unicode = e.unicode;
        if (button_state) *button_state = e.state;
        break;
    case PIQ_INPUT_BOX:
        // The event has already left the queue, so a caller that passes no text pointer loses the
        // answer's text.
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
}

PIQ_Button_state PIQ_get_keyboard_state(PIQ_Keyboard_button key)
{
    piq::pump_events();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return PIQ_RELEASED;
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    int k = static_cast<int>(key);
    // The key value is the index into SDL's array of count entries, so k == count is already
    // outside it.
    if (!keys || k < 0 || k >= count) return PIQ_RELEASED;
    return keys[k] ? PIQ_PRESSED : PIQ_RELEASED;
}

void PIQ_get_mouse_position(int* x, int* y)
{
    piq::pump_events();
    int mx = 0, my = 0;
    // Without SDL's video the position reported is (0, 0).
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetMouseState(&mx, &my);
    if (x) *x = mx;
    if (y) *y = my;
}

PIQ_Button_state PIQ_get_mouse_button_state(PIQ_Mouse_button button)
{
    piq::pump_events();
    int b = static_cast<int>(button);
    // SDL_BUTTON(b) is 1 shifted left by b - 1, so button 3 tests the mask 4; b = 0 would shift by
    // -1, which is undefined.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || b < 1 || b > 8) return PIQ_RELEASED;
    return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(b)) ? PIQ_PRESSED : PIQ_RELEASED;
}

// There is one slot: a later call replaces function and data together, and clearing the flag makes
// the new function count as not yet called, even when an earlier one has run.
void PIQ_execute_at_exit(void (*function)(void* data), void* data)
{
    piq::State& s = state();
    s.exit_function = function;
    s.exit_data = data;
    s.exit_function_called = false;
}

}  // extern "C"
