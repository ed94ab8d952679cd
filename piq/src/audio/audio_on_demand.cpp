// SDL_mixer, opened when a program first opens the audio device or loads a
// sound or a piece of music (see on_demand.hpp). Without it, every call
// fails as SDL_mixer reports failures, the reason in Mix_GetError.
#include <SDL/SDL_mixer.h>

#include "platform/on_demand.hpp"

namespace {
// Each function carries the name and signature of an SDL_mixer entry point and forwards its
// arguments to the pointer `real`, which PIQ_ON_DEMAND supplies from the one `mixer` object they
// share. Where `real` is null, the function returns a fixed fallback and leaves its arguments
// alone, apart from a source it was told to free.
piq::OnDemandLibrary mixer("libSDL_mixer-1.2.so.0");
}

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize)
{
    PIQ_ON_DEMAND(mixer, Mix_OpenAudio);
    return real ? real(frequency, format, channels, chunksize) : -1;
}

void Mix_CloseAudio(void)
{
    PIQ_ON_DEMAND(mixer, Mix_CloseAudio);
    if (real) real();
}

int Mix_AllocateChannels(int numchans)
{
    PIQ_ON_DEMAND(mixer, Mix_AllocateChannels);
    return real ? real(numchans) : 0;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc)
{
    PIQ_ON_DEMAND(mixer, Mix_LoadWAV_RW);
    if (real) return real(src, freesrc);
    // A nonzero freesrc hands the source over to this call, so it must be closed here even though
    // nothing was loaded; otherwise it would leak.
    if (src && freesrc) SDL_RWclose(src);
    return nullptr;
}

Mix_Music* Mix_LoadMUS_RW(SDL_RWops* rw)
{
    PIQ_ON_DEMAND(mixer, Mix_LoadMUS_RW);
    // SDL_mixer 1.2 has no freesrc flag here: rw stays with the caller, so nothing is closed on
    // failure.
    return real ? real(rw) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk)
{
    PIQ_ON_DEMAND(mixer, Mix_FreeChunk);
    if (real) real(chunk);
}

void Mix_FreeMusic(Mix_Music* music)
{
    PIQ_ON_DEMAND(mixer, Mix_FreeMusic);
    if (real) real(music);
}

int Mix_GroupAvailable(int tag)
{
    PIQ_ON_DEMAND(mixer, Mix_GroupAvailable);
    return real ? real(tag) : -1;
}

int Mix_Volume(int channel, int volume)
{
    PIQ_ON_DEMAND(mixer, Mix_Volume);
    return real ? real(channel, volume) : 0;
}

int Mix_VolumeMusic(int volume)
{
    PIQ_ON_DEMAND(mixer, Mix_VolumeMusic);
    return real ? real(volume) : 0;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks)
{
    PIQ_ON_DEMAND(mixer, Mix_PlayChannelTimed);
    return real ? real(channel, chunk, loops, ticks) : -1;
}

int Mix_PlayMusic(Mix_Music* music, int loops)
{
    PIQ_ON_DEMAND(mixer, Mix_PlayMusic);
    return real ? real(music, loops) : -1;
}

int Mix_HaltChannel(int channel)
{
    PIQ_ON_DEMAND(mixer, Mix_HaltChannel);
    // Zero is SDL_mixer's success value: without a mixer there is no channel to stop.
    return real ? real(channel) : 0;
}

int Mix_HaltMusic(void)
{
    PIQ_ON_DEMAND(mixer, Mix_HaltMusic);
    return real ? real() : 0;
}

}  // extern "C"
