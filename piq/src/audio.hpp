// What the animation players share with the audio family.
#pragma once

#include <SDL/SDL_mixer.h>

namespace piq {

// A volume from 0.0 to 1.0 (clamped; NaN is silence) as SDL_mixer's 0..128.
int mixer_volume(float volume);

// Plays the chunk once at that volume on a free mixing channel (the oldest
// sound gives way when none is free); the channel, or -1 when the audio is
// not started or the chunk is null.
int play_chunk(Mix_Chunk* chunk, float volume);

}  // namespace piq
