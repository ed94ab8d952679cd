// Animations as the players and the animation books see them.
#pragma once

#include <vector>

#include "piq.h"

namespace piq {

// The most layers and sound channels an animation may have. Every frame and
// every player holds one entry per layer or channel: a count from a damaged
// book or a wrong argument must not ask for gigabytes.
constexpr int max_layers = 1024;
constexpr int max_channels = 1024;

struct Frame {
    std::vector<PIQ_Image> images;  // one per layer (null: nothing on that layer)
    std::vector<PIQ_Sound> sounds;  // one per channel (null: silent)
    int delay = 1;                  // player updates the frame stays current
};

}  // namespace piq

struct PIQ_Animation_t {
    int capacity = 0;  // frames that may be added
    int layers = 0;
    int channels = 0;
    std::vector<piq::Frame> frames;  // the frames added, in order
    // An animation of a book belongs to the book: PIQ_free_animation leaves
    // it alone and PIQ_free_animation_book releases it.
    bool owned_by_book = false;
    // The program's images and sounds that its frames use, each once: they
    // are held (handles.hpp) until the animation goes.
    std::vector<const void*> held;
};
