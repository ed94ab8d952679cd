// The audio family as the animations and books see it: no SDL_mixer type
// here, only the sound handles and what can be done with them.
#pragma once

#include <memory>
#include <string>

#include "piq.h"
#include "pure/reason.hpp"

namespace piq::audio {

// Whether PIQ_init_audio opened the device (and it is not freed since).
bool is_open();

struct SoundDeleter {
    void operator()(PIQ_Sound sound) const;
};
using SoundPtr = std::unique_ptr<PIQ_Sound_t, SoundDeleter>;

// Why a sound file cannot be read (files::problem with the audio's limit),
// or no reason when it can.
Reason file_problem(const char* path);

// Loads a sound file; null, with the reason kept, when it cannot.
SoundPtr load_sound(const char* path);

// A volume from 0.0 to 1.0 (clamped; NaN is silence) as SDL_mixer's 0..128.
int mixer_volume(float volume);

// Plays the sound once at that volume on a free mixing channel (the oldest
// sound gives way when none is free); the channel, or -1 when the audio is
// not started or the sound is null.
int play(PIQ_Sound sound, float volume);

}  // namespace piq::audio
