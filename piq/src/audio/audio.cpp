// Audio: the mixer device, music and sounds (SDL_mixer).
#include "audio/audio.hpp"
#include "audio/audio_handles.hpp"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/files.hpp"
#include "pure/limits.hpp"
#include "pure/formats/formats.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "platform/platform.hpp"

namespace piq::audio {

namespace {

// 44.1 kHz stereo with a buffer of 1024 frames: a sound starts about 23 ms
// after it is asked for.
constexpr int audio_rate = 44100;
constexpr int audio_channels = 2;
constexpr int audio_buffer = 1024;
// Enough mixing channels that a burst of quick key presses overlaps instead
// of cutting earlier sounds short.
constexpr int mixing_channels = 32;
using limits::max_file_bytes;

// The open device. Its end is the one audio shutdown, whether the program
// frees the audio or the library shuts down.
struct Device {
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool open = false;
    // For each mixing channel, the number of the last sound started on it
    // (sounds are numbered as they start), to find the oldest.
    std::vector<unsigned long> channel_sound_numbers;
    unsigned long sounds_started = 0;
};

// Released after the event filter, before the fonts and the pictures.
Family<Device, Stage::audio> family;

// Why the last PIQ_init_audio failed ("" when it did not): later refusals
// give it again, for the device is what is missing, not the call. Plain
// data for the process's life, outside the device's state, which a failed
// start never makes.
std::string& init_failure()
{
    static std::string* reason = new std::string;
    return *reason;
}

// What the reason of a device that cannot open adds: the way to run anyway.
const char* const what_to_try =
    "; on a machine without a sound card, SDL_AUDIODRIVER=dummy lets the program run in silence";

// Whether the device was ever open: a closed audio is then one that
// PIQ_free_audio closed, not one that PIQ_init_audio never opened.
bool ever_opened = false;

std::string not_started()
{
    if (init_failure().empty()) return "the audio is not started (call PIQ_init_audio first)";
    return "the audio is not started: PIQ_init_audio failed: " + init_failure();
}

// A sound is decoded whole into memory as it loads: a file that decodes to
// more is refused (a music streams as it plays).
constexpr std::uint64_t max_sound_bytes = std::uint64_t{128} << 20;

// The checks before SDL_mixer is given a sound or music file (`what` names
// it in the reason): a path, an open device, a regular file, and bytes of
// a format the library reads whose headers it checked (formats::check_sound).
// The file's bytes, or nullopt with the reason kept. The device must be
// open because SDL_mixer converts a sound to the device's format as it
// loads it.
enum class Load { sound, music };

std::optional<std::vector<unsigned char>> checked_file(const char* function, const char* path, Load load)
{
    const char* what = load == Load::sound ? "sound" : "music";
    if (!misuse::need_text(function, "path", path, "it returned NULL")) return std::nullopt;
    if (!is_open()) {
        set_file_error(path, not_started());
        // Told here when PIQ_init_audio was not called (or the audio was
        // freed); after a failed PIQ_init_audio, whose result the program
        // may have chosen to ignore, only where the null is used.
        if (init_failure().empty()) misuse::audio_not_open(function, path, ever_opened, "it returned NULL");
        return std::nullopt;
    }
    auto bytes = files::read(path, max_file_bytes);
    if (!bytes) {
        set_file_error(path, bytes.why().text());
        return std::nullopt;
    }
    const formats::AudioCheck check = formats::check_sound(*bytes);
    if (check.reason) {
        set_file_error(path, std::string("cannot load the ") + what + ": " + check.reason.text());
        return std::nullopt;
    }
    if (load == Load::sound && check.decoded_bytes > max_sound_bytes) {
        set_file_error(path, "cannot load the sound: it decodes to " + std::to_string(check.decoded_bytes >> 20) +
                                 " MiB, more than the 128 MiB of a sound (load it as a music)");
        return std::nullopt;
    }
    return std::move(*bytes);
}

}  // namespace

bool is_open()
{
    const Device* d = family.if_started();
    return d && d->open;
}

Reason file_problem(const char* path) { return files::problem(path, max_file_bytes); }

void SoundDeleter::operator()(PIQ_Sound sound) const { delete sound; }

SoundPtr load_sound(const char* path)
{
    auto bytes = checked_file("PIQ_load_sound", path, Load::sound);
    if (!bytes) return nullptr;
    // Decoded whole as it loads: the bytes can go afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk) {
        set_file_error(path, std::string("cannot load the sound: ") + Mix_GetError());
        return nullptr;
    }
    SoundPtr handle(new PIQ_Sound_t);
    handle->chunk = std::move(chunk);
    return handle;
}

int mixer_volume(float volume)
{
    if (!(volume > 0.0f)) return 0;  // also NaN
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

int play(PIQ_Sound sound, float volume)
{
    if (!sound || !sound->chunk || !is_open()) return -1;
    Device& d = family.get();
    // Choose the channel first so that its volume is set before the sound
    // starts; when all are busy, the sound that started first gives way
    // (SDL_mixer's own choice goes by milliseconds, and quick plays tie).
    auto& numbers = d.channel_sound_numbers;
    numbers.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
    if (numbers.empty()) return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = static_cast<int>(std::min_element(numbers.begin(), numbers.end()) - numbers.begin());
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, mixer_volume(volume));
    channel = Mix_PlayChannel(channel, sound->chunk.get(), 0);
    if (channel >= 0) numbers[static_cast<std::size_t>(channel)] = ++d.sounds_started;
    return channel;
}

}  // namespace piq::audio

extern "C" {

int PIQ_init_audio(void)
{
    return piq::guarded("PIQ_init_audio", -1, [&]() -> int {
        if (piq::audio::is_open()) return 0;
        int status;
        {
            // ALSA and SDL's disk writer print their own diagnostics while the
            // device is being opened; the library is meant to stay quiet.
            piq::QuietStderr quiet;
            status = SDL_InitSubSystem(SDL_INIT_AUDIO);
            if (status != 0) {
                piq::set_error(std::string("cannot start the audio: ") + SDL_GetError() + piq::audio::what_to_try);
            } else if ((status = Mix_OpenAudio(piq::audio::audio_rate, MIX_DEFAULT_FORMAT, piq::audio::audio_channels,
                                               piq::audio::audio_buffer)) != 0) {
                piq::set_error(std::string("cannot open the audio device: ") + Mix_GetError() + piq::audio::what_to_try);
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
        if (status != 0) {
            piq::audio::init_failure() = piq::last_error();
            return -1;
        }
        piq::audio::init_failure().clear();
        piq::audio::ever_opened = true;
        Mix_AllocateChannels(piq::audio::mixing_channels);
        piq::audio::family.get().open = true;
        return 0;
    });
}

void PIQ_free_audio(void)
{
    piq::guarded("PIQ_free_audio", [&] {
        piq::audio::family.release();
    });
}

PIQ_Music PIQ_load_music(const char* path)
{
    PIQ_Music loaded = piq::guarded("PIQ_load_music", nullptr, [&]() -> PIQ_Music {
        auto bytes = piq::audio::checked_file("PIQ_load_music", path, piq::audio::Load::music);
        if (!bytes) return nullptr;
        // Streamed from the checked bytes as it plays (the file could
        // change under a second reading).
        auto handle = std::make_unique<PIQ_Music_t>();
        handle->bytes = std::move(*bytes);
        if (piq::platform::wav_music_needs_stereo() && !piq::formats::is_ogg(handle->bytes) &&
            piq::formats::wav_channels(handle->bytes) != 2)
            handle->bytes = piq::formats::wav_in_stereo(handle->bytes);
        handle->source.reset(SDL_RWFromConstMem(handle->bytes.data(), static_cast<int>(handle->bytes.size())));
        if (handle->source) handle->music.reset(Mix_LoadMUS_RW(handle->source.get()));
        if (!handle->music) {
            piq::set_file_error(path, std::string("cannot load the music: ") + Mix_GetError());
            return nullptr;
        }
        return piq::handles::given(piq::handles::Kind::music, handle.release());
    });
    if (!loaded) piq::misuse::load_failed(piq::handles::Kind::music, "PIQ_load_music", path);
    return loaded;
}

void PIQ_play_music(PIQ_Music music, float volume, int loops)
{
    piq::guarded("PIQ_play_music", [&] {
        if (!piq::handles::usable(piq::handles::Kind::music, music, "PIQ_play_music", "nothing was played")) return;
        if (!piq::audio::is_open()) {
            piq::misuse::audio_not_open("PIQ_play_music", nullptr, piq::audio::ever_opened, "nothing was played");
            return;
        }
        // SDL_mixer's own count, as documented in the header: once for 0 and
        // for 1, n + 1 times for n from 2 on, for ever for any negative value.
        Mix_VolumeMusic(piq::audio::mixer_volume(volume));
        if (Mix_PlayMusic(music->music.get(), loops < 0 ? -1 : loops) != 0)
            piq::set_error(std::string("cannot play the music: ") + Mix_GetError());
    });
}

void PIQ_stop_music(void)
{
    piq::guarded("PIQ_stop_music", [&] {
        if (piq::audio::is_open()) Mix_HaltMusic();
    });
}

void PIQ_free_music(PIQ_Music music)
{
    piq::guarded("PIQ_free_music", [&] {
        if (!piq::handles::remove(piq::handles::Kind::music, music, "PIQ_free_music")) return;
        // SDL_mixer halts the music first if it is the one playing.
        delete music;
    });
}

PIQ_Sound PIQ_load_sound(const char* path)
{
    PIQ_Sound loaded = piq::guarded("PIQ_load_sound", nullptr, [&]() -> PIQ_Sound {
        return piq::handles::given(piq::handles::Kind::sound, piq::audio::load_sound(path).release());
    });
    if (!loaded) piq::misuse::load_failed(piq::handles::Kind::sound, "PIQ_load_sound", path);
    return loaded;
}

void PIQ_play_sound(PIQ_Sound sound, float volume)
{
    piq::guarded("PIQ_play_sound", [&] {
        if (!piq::handles::usable(piq::handles::Kind::sound, sound, "PIQ_play_sound", "nothing was played")) return;
        if (!piq::audio::is_open()) {
            piq::misuse::audio_not_open("PIQ_play_sound", nullptr, piq::audio::ever_opened, "nothing was played");
            return;
        }
        if (piq::audio::play(sound, volume) < 0 && piq::audio::is_open())
            piq::set_error(std::string("cannot play the sound: ") + Mix_GetError());
    });
}

void PIQ_stop_all_sounds(void)
{
    piq::guarded("PIQ_stop_all_sounds", [&] {
        if (piq::audio::is_open()) Mix_HaltChannel(-1);
    });
}

void PIQ_free_sound(PIQ_Sound sound)
{
    piq::guarded("PIQ_free_sound", [&] {
        if (!piq::handles::remove(piq::handles::Kind::sound, sound, "PIQ_free_sound")) return;
        // SDL_mixer halts the channels still playing the sound first.
        delete sound;
    });
}

}  // extern "C"
