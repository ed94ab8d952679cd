// The input-box family: the boxes, the focus, and the keys and buttons a box
// holds. It registers its router with the events module when its first box
// is made: every key and mouse event is offered to it before the program
// sees it.
#pragma once

#include <SDL/SDL.h>

#include "events/events.hpp"

namespace piq::input_box {

// What becomes of an event offered to the boxes (the router registered).
events::Route route(const SDL_Event& event);

}  // namespace piq::input_box
