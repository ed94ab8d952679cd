// The audio family's handle types, over SDL_mixer's. Only the audio module
// (and tests that look into the mixer) include this; the rest of the
// library sees the handles through audio.hpp.
#pragma once

#include <SDL/SDL_mixer.h>

#include "platform/platform.hpp"

#include <memory>
#include <vector>

namespace piq::audio {

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Released as the SDL underneath wants (platform.hpp).
struct RWopsDeleter {
    void operator()(SDL_RWops* rw) const { platform::free_reader(rw); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsDeleter>;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

}  // namespace piq::audio

struct PIQ_Sound_t {
    piq::audio::ChunkPtr chunk;
};

// A music is streamed from the file's bytes, checked once, as it plays:
// they stay with it (the members go in reverse order: the music first).
struct PIQ_Music_t {
    std::vector<unsigned char> bytes;
    piq::audio::RWopsPtr source;
    piq::audio::MusicPtr music;
};
