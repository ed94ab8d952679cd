// Audio: the mixer device, music and sounds (SDL_mixer).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

// The CRC of Ogg pages: polynomial 0x04C11DB7, most significant bit first,
// no initial or final inversion.
const std::array<std::uint32_t, 256>& ogg_crc_table()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t ogg_crc(std::uint32_t crc, const unsigned char* p, std::size_t n)
{
    const auto& table = ogg_crc_table();
    for (std::size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

}  // namespace

std::string check_ogg_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";  // not readable here: SDL_mixer gives its own reason
    char magic[4] = {};
    if (!in.read(magic, 4) || std::memcmp(magic, "OggS", 4) != 0) return "";
    in.seekg(0);
    std::set<std::uint32_t> open_streams;  // begun and not yet ended
    bool any_stream = false;
    std::vector<unsigned char> page;
    for (;;) {
        unsigned char header[27];
        in.read(reinterpret_cast<char*>(header), sizeof header);
        std::streamsize got = in.gcount();
        if (got == 0 || (got >= 4 && std::memcmp(header, "OggS", 4) != 0) ||
            (got < 4 && std::memcmp(header, "OggS", static_cast<std::size_t>(got)) != 0)) {
            // The end of the file, or bytes that are no page: acceptable only
            // once every stream has ended (data may follow the last one).
            if (!any_stream || !open_streams.empty()) return "truncated or damaged Ogg file (a stream does not end)";
            return "";
        }
        if (got < static_cast<std::streamsize>(sizeof header)) return "truncated Ogg file";
        if (header[4] != 0) return "damaged Ogg file (unknown page version)";
        const unsigned segments = header[26];
        page.assign(header, header + sizeof header);
        page.resize(sizeof header + segments);
        if (!in.read(reinterpret_cast<char*>(page.data() + sizeof header), segments)) return "truncated Ogg file";
        std::size_t body = 0;
        for (unsigned i = 0; i < segments; ++i) body += page[sizeof header + i];
        const std::size_t head_size = page.size();
        page.resize(head_size + body);
        if (body > 0 && !in.read(reinterpret_cast<char*>(page.data() + head_size), static_cast<std::streamsize>(body)))
            return "truncated Ogg file";
        std::uint32_t stored = page[22] | page[23] << 8 | page[24] << 16 | static_cast<std::uint32_t>(page[25]) << 24;
        std::memset(page.data() + 22, 0, 4);
        if (ogg_crc(0, page.data(), page.size()) != stored) return "damaged Ogg file (page checksum)";
        const std::uint32_t serial =
            page[14] | page[15] << 8 | page[16] << 16 | static_cast<std::uint32_t>(page[17]) << 24;
        const unsigned char flags = page[5];
        if (flags & 0x02) {
            open_streams.insert(serial);
            any_stream = true;
        } else if (!open_streams.count(serial)) {
            return "damaged Ogg file (a page outside its stream)";
        }
        if (flags & 0x04) open_streams.erase(serial);
    }
}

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

// The checks before SDL_mixer is given a sound or music file (`what` names
// it in the reason): a path, an open device, a regular file and, for Ogg
// Vorbis, a whole one. False, with the reason kept, when it must not be.
// The device must be open because SDL_mixer converts a sound to the
// device's format as it loads it.
bool may_load(const char* function, const char* path, const char* what)
{
    if (!path) {
        set_error(std::string(function) + ": no path given");
        return false;
    }
    if (!state().audio_open) {
        set_file_error(path, "the audio is not started (call PIQ_init_audio first)");
        return false;
    }
    if (const std::string why = unreadable(path); !why.empty()) {
        set_file_error(path, why);
        return false;
    }
    if (const std::string damage = check_ogg_file(path); !damage.empty()) {
        set_file_error(path, std::string("cannot load the ") + what + ": " + damage);
        return false;
    }
    return true;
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
    if (!piq::may_load("PIQ_load_music", path, "music")) return nullptr;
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
    if (!piq::may_load("PIQ_load_sound", path, "sound")) return nullptr;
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
