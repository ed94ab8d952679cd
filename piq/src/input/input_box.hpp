// The input-box family: the boxes, the focus, and the keys and buttons a box
// holds. The events module offers it every key and mouse event before the
// program sees it.
#pragma once

#include <SDL/SDL.h>

#include <optional>
#include <string>

#include "piq.h"

namespace piq::input_box {

// What a box validated with Return: its text, for the program's queue.
struct Answer {
    PIQ_Input_box box = nullptr;
    std::string text;
};

// What became of an event offered to the boxes: taken (the program must not
// see it), and an answer to queue.
struct Route {
    bool taken = false;
    std::optional<Answer> answer;
};

Route route(const SDL_Event& event);

}  // namespace piq::input_box
