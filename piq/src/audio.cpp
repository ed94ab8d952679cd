// Audio: the mixer device, music and sounds (SDL_mixer).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "audio.hpp"
#include "state.hpp"

struct PIQ_Music_t {
    piq::MusicPtr music;
};

namespace piq {

namespace {

// What stands in the way of reading a sound or music file, or "" when it is
// a regular file. SDL_mixer would read a device such as /dev/urandom until
// its bytes happen to look like a format it knows.
std::string unreadable(const char* path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    return "";
}

// 44.1 kHz stereo with a buffer of 1024 frames: a sound starts about 23 ms
// after it is asked for.
constexpr int audio_rate = 44100;
constexpr int audio_channels = 2;
constexpr int audio_buffer = 1024;
// Enough mixing channels that a burst of quick key presses overlaps instead
// of cutting earlier sounds short.
constexpr int mixing_channels = 32;

// Runs f with the process's standard error pointed at /dev/null: ALSA and
// SDL's disk writer print their own diagnostics there while the device is
// being opened, and the library is meant to stay quiet.
template <class F>
auto with_stderr_silenced(F f)
{
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) close(null_fd);
    auto result = f();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
}

}  // namespace

int mixer_volume(float volume)
{
    if (!(volume > 0.0f)) return 0;  // also NaN
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

int play_chunk(Mix_Chunk* chunk, float volume)
{
    State& s = state();
    if (!chunk || !s.audio_open) return -1;
    // Choose the channel first so that its volume is set before the sound
    // starts; when all are busy, the sound that started first gives way
    // (SDL_mixer's own choice goes by milliseconds, and quick plays tie).
    auto& numbers = s.channel_sound_numbers;
    numbers.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
    if (numbers.empty()) return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = static_cast<int>(std::min_element(numbers.begin(), numbers.end()) - numbers.begin());
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, mixer_volume(volume));
    channel = Mix_PlayChannel(channel, chunk, 0);
    if (channel >= 0) numbers[static_cast<std::size_t>(channel)] = ++s.sounds_started;
    return channel;
}

}  // namespace piq

using piq::state;

extern "C" {

int PIQ_init_audio(void)
{
    piq::State& s = state();
    if (s.audio_open) return 0;
    int status = piq::with_stderr_silenced([] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            piq::set_error(std::string("cannot start the audio: ") + SDL_GetError());
            return -1;
        }
        if (Mix_OpenAudio(piq::audio_rate, MIX_DEFAULT_FORMAT, piq::audio_channels,
                          piq::audio_buffer) != 0) {
            piq::set_error(std::string("cannot open the audio device: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return -1;
        }
        return 0;
    });
    if (status != 0) return status;
    Mix_AllocateChannels(piq::mixing_channels);
    s.audio_open = true;
    return 0;
}

void PIQ_free_audio(void)
{
    piq::State& s = state();
    if (!s.audio_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audio_open = false;
}

PIQ_Music PIQ_load_music(const char* path)
{
    if (!path) {
        piq::set_error("PIQ_load_music: no path given");
        return nullptr;
    }
    if (!state().audio_open) {
        piq::set_file_error(path, "the audio is not started (call PIQ_init_audio first)");
        return nullptr;
    }
    if (const std::string why = piq::unreadable(path); !why.empty()) {
        piq::set_file_error(path, why);
        return nullptr;
    }
    piq::MusicPtr music(Mix_LoadMUS(path));
    if (!music) {
        piq::set_file_error(path, std::string("cannot load the music: ") + Mix_GetError());
        return nullptr;
    }
    auto handle = std::make_unique<PIQ_Music_t>();
    handle->music = std::move(music);
    return handle.release();
}

void PIQ_play_music(PIQ_Music music, float volume, int loops)
{
    if (!music || !state().audio_open) return;
    // SDL_mixer's own count, as documented in the header: once for 0 and
    // for 1, n + 1 times for n from 2 on, for ever for any negative value.
    Mix_VolumeMusic(piq::mixer_volume(volume));
    if (Mix_PlayMusic(music->music.get(), loops < 0 ? -1 : loops) != 0)
        piq::set_error(std::string("cannot play the music: ") + Mix_GetError());
}

void PIQ_stop_music(void)
{
    if (state().audio_open) Mix_HaltMusic();
}

void PIQ_free_music(PIQ_Music music)
{
    // SDL_mixer halts the music first if it is the one playing.
    delete music;
}

PIQ_Sound PIQ_load_sound(const char* path)
{
    if (!path) {
        piq::set_error("PIQ_load_sound: no path given");
        return nullptr;
    }
    // SDL_mixer converts a sound to the device's format as it loads it, so
    // the device must be open.
    if (!state().audio_open) {
        piq::set_file_error(path, "the audio is not started (call PIQ_init_audio first)");
        return nullptr;
    }
    if (const std::string why = piq::unreadable(path); !why.empty()) {
        piq::set_file_error(path, why);
        return nullptr;
    }
    piq::ChunkPtr chunk(Mix_LoadWAV(path));
    if (!chunk) {
        piq::set_file_error(path, std::string("cannot load the sound: ") + Mix_GetError());
        return nullptr;
    }
    auto handle = std::make_unique<PIQ_Sound_t>();
    handle->chunk = std::move(chunk);
    return handle.release();
}

void PIQ_play_sound(PIQ_Sound sound, float volume)
{
    if (!sound) return;
    if (piq::play_chunk(sound->chunk.get(), volume) < 0 && state().audio_open)
        piq::set_error(std::string("cannot play the sound: ") + Mix_GetError());
}

void PIQ_stop_all_sounds(void)
{
    if (state().audio_open) Mix_HaltChannel(-1);
}

void PIQ_free_sound(PIQ_Sound sound)
{
    // SDL_mixer halts the channels still playing the sound first.
    delete sound;
}

}  // extern "C"
