// What the animation players share with the audio family.
#pragma once

#include <SDL/SDL_mixer.h>

#include <string>

namespace piq {

// SDL_mixer streams a music as it plays and decodes a sound only as far as
// its data goes, so an Ogg file cut short or damaged in its middle would play
// in part. For a file that begins like an Ogg stream, every page is read and
// its checksum verified, and every logical stream must reach its last page;
// the reason when it is not whole, an empty text otherwise (and for any
// other file, which goes to SDL_mixer as it is). The whole file is read
// once: a few milliseconds for a piece of some megabytes.
std::string check_ogg_file(const char* path);

// A volume from 0.0 to 1.0 (clamped; NaN is silence) as SDL_mixer's 0..128.
int mixer_volume(float volume);

// Plays the chunk once at that volume on a free mixing channel (the oldest
// sound gives way when none is free); the channel, or -1 when the audio is
// not started or the chunk is null.
int play_chunk(Mix_Chunk* chunk, float volume);

}  // namespace piq
