// Audio: opening the device, loading and playing sounds and music, what is
// heard (through SDL's disk writer), bad files and null handles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "piq.h"
#include "ogg_files.hpp"
#include "wav_files.hpp"

namespace fs = std::filesystem;

namespace {

const char* const gallop = "./data/musics/gallop.ogg";
const char* const fugue = "./data/musics/fugue.ogg";

// A temporary directory of the test's own, removed at the end.
struct TempDir {
    fs::path path;
    TempDir()
    {
        char name[] = "/tmp/piq_audio_test_XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mono 16-bit WAV file: a tone of `tone` seconds followed by `gap`
// seconds of silence.
std::string beep_wav(double tone, double gap)
{
    const int rate = 44100;
    return wav_files::square_wave(rate, static_cast<int>(tone * rate), static_cast<int>(gap * rate), 8000, 40);
}

// How many separate sounds a raw S16LE stereo recording holds: runs of
// loud 10 ms windows separated by silent ones.
int count_sounds(const std::string& raw)
{
    const std::size_t window = 441 * 4;
    int count = 0;
    bool loud = false;
    for (std::size_t at = 0; at + window <= raw.size(); at += window) {
        int peak = 0;
        for (std::size_t i = at; i < at + window; i += 2) {
            int16_t v;
            std::memcpy(&v, raw.data() + i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        if (peak > 1000 && !loud) ++count;
        if (peak > 1000) loud = true;
        if (peak == 0) loud = false;
    }
    return count;
}

// Reopens the audio with the disk writer recording into `path`.
void record_into(const std::string& path)
{
    PIQ_free_audio();
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
}

// Where the disk writer writes what no test listens to: a regular file, as
// SDL 2's disk writer (under sdl12-compat) refuses a device such as /dev/null.
// Its folder is made before main, so that it is removed after the library's
// shutdown (registered with atexit as the tests start, see
// started_as_a_program.cpp) has closed the audio: Windows refuses to remove
// a file that is still open.
const TempDir discarded_dir;

const std::string& discarded_audio()
{
    static const std::string file = discarded_dir.file("discarded.raw");
    return file;
}

void stop_recording()
{
    PIQ_free_audio();
    setenv("SDL_DISKAUDIOFILE", discarded_audio().c_str(), 1);
}

// The mixing channels playing now, and their volumes.
std::vector<int> playing_volumes()
{
    std::vector<int> volumes;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
    return volumes;
}

class Audio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The disk writer, in real time, into a file nobody reads (unless a
        // test records).
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", discarded_audio().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "23", 1);
        ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    }
    void TearDown() override
    {
        PIQ_stop_all_sounds();
        PIQ_stop_music();
    }
};

TEST_F(Audio, AnUnusableDriverIsReportedAndTheAudioCallsThenDoNothing)
{
    PIQ_free_audio();
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    EXPECT_NE(PIQ_init_audio(), 0);
    EXPECT_NE(std::string(PIQ_get_last_error()), "");
    EXPECT_EQ(PIQ_load_sound(gallop), nullptr);
    EXPECT_EQ(PIQ_load_music(fugue), nullptr);
    PIQ_stop_all_sounds();
    PIQ_stop_music();
    PIQ_free_audio();
    // Once a driver works, the audio opens; asking again changes nothing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    EXPECT_EQ(PIQ_init_audio(), 0);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
}

TEST_F(Audio, OpeningTheDeviceWritesNothingOnStandardError)
{
    // The disk writer announces itself on standard error when it opens.
    TempDir dir;
    const std::string captured = dir.file("stderr");
    PIQ_free_audio();
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    FILE* capture = std::fopen(captured.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    dup2(fileno(capture), STDERR_FILENO);
    int opened = PIQ_init_audio();
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    PIQ_free_audio();
    int failed = PIQ_init_audio();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(capture);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_EQ(opened, 0);
    EXPECT_NE(failed, 0);
    EXPECT_EQ(read_file(captured), "");
    // Nothing else of standard error was lost: it still works.
    EXPECT_GE(std::fprintf(stderr, "%s", ""), 0);
}

TEST_F(Audio, SoundsAndMusicNeedTheAudioOpen)
{
    PIQ_free_audio();
    EXPECT_EQ(PIQ_load_sound(gallop), nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("PIQ_init_audio"), std::string::npos);
    EXPECT_EQ(PIQ_load_music(fugue), nullptr);
}

TEST_F(Audio, FilesThatAreNotSoundsGiveNullHandlesAndSayWhy)
{
    TempDir dir;
    const std::string whole = read_file(fugue);
    ASSERT_GT(whole.size(), 10000u);
    struct Case {
        const char* name;
        std::string content;  // written unless it is the missing file
    };
    const Case cases[] = {
        {"empty.ogg", ""},
        {"headers_cut.ogg", whole.substr(0, 100)},
        {"garbage.ogg", std::string(5000, 'x')},
        {"text.ogg", "<?xml version=\"1.0\"?><not_a_sound/>\n"},
        {"zeros.ogg", std::string(4096, '\0')},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        write_file(path, c.content);
        EXPECT_EQ(PIQ_load_sound(path.c_str()), nullptr) << c.name;
        EXPECT_NE(std::string(PIQ_get_last_error()).find(path), std::string::npos) << c.name;
        EXPECT_EQ(PIQ_load_music(path.c_str()), nullptr) << c.name;
        EXPECT_NE(std::string(PIQ_get_last_error()).find(path), std::string::npos) << c.name;
    }
    for (const std::string& path : {dir.file("missing.ogg"), dir.path.string()}) {
        EXPECT_EQ(PIQ_load_sound(path.c_str()), nullptr) << path;
        EXPECT_EQ(PIQ_load_music(path.c_str()), nullptr) << path;
    }
    EXPECT_EQ(PIQ_load_sound(nullptr), nullptr);
    EXPECT_EQ(PIQ_load_music(nullptr), nullptr);
}

// SDL_mixer alone plays the part of a music that is there, and decodes a sound
// as far as its pages go: an Ogg file that is not whole is refused by both
// loaders, while a whole one with data after its last page, or two pieces
// chained one after the other, is read.
TEST_F(Audio, OggFilesCutShortOrDamagedInsideAreRefusedAndWholeOnesRead)
{
    TempDir dir;
    const std::string whole = read_file(fugue);
    ASSERT_GT(whole.size(), 100000u);
    // The start of the last page: cutting there leaves whole pages only,
    // the stream without its end.
    const std::size_t last_page = whole.rfind("OggS");
    ASSERT_GT(last_page, whole.size() / 2);
    std::string scribbled = whole;
    for (std::size_t i = 0; i < 16; ++i) scribbled[whole.size() / 2 + i] ^= 0x55;
    struct Case {
        const char* name;
        std::string content;
        bool loads;
    };
    const Case cases[] = {
        {"half.ogg", whole.substr(0, whole.size() / 2), false},
        {"cut_between_pages.ogg", whole.substr(0, last_page), false},
        {"last_byte_missing.ogg", whole.substr(0, whole.size() - 1), false},
        {"scribbled.ogg", scribbled, false},
        {"trailing_data.ogg", whole + "trailing text, no page", true},
        {"chained.ogg", whole + whole, true},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        write_file(path, c.content);
        PIQ_Music music = PIQ_load_music(path.c_str());
        EXPECT_EQ(music != nullptr, c.loads) << c.name << ": " << PIQ_get_last_error();
        if (!music) {
            EXPECT_NE(std::string(PIQ_get_last_error()).find(path), std::string::npos) << c.name;
        }
        PIQ_free_music(music);
        PIQ_Sound sound = PIQ_load_sound(path.c_str());
        EXPECT_EQ(sound != nullptr, c.loads) << c.name << ": " << PIQ_get_last_error();
        PIQ_free_sound(sound);
    }
}

TEST_F(Audio, NullHandlesAreAccepted)
{
    PIQ_play_sound(nullptr, 1.0f);
    PIQ_free_sound(nullptr);
    PIQ_play_music(nullptr, 1.0f, -1);
    PIQ_free_music(nullptr);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(Audio, QuickRepeatsOverlapAtTheirOwnVolumes)
{
    PIQ_Sound sound = PIQ_load_sound(fugue);
    ASSERT_NE(sound, nullptr) << PIQ_get_last_error();
    struct Case {
        float volume;
        int mixer;  // SDL_mixer's 0..128
    };
    const Case cases[] = {{1.0f, 128}, {0.5f, 64}, {0.2f, 26}, {0.0f, 0}, {1.7f, 128}, {-0.5f, 0}};
    std::vector<int> expected;
    for (const Case& c : cases) {
        PIQ_play_sound(sound, c.volume);
        expected.push_back(c.mixer);
    }
    std::vector<int> volumes = playing_volumes();
    std::sort(volumes.begin(), volumes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(volumes, expected);

    // More presses than channels: every new one is heard, the oldest give way.
    for (int i = 0; i < 40; ++i) PIQ_play_sound(sound, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 32);
    EXPECT_EQ(playing_volumes(), std::vector<int>(32, 128));

    PIQ_stop_all_sounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    PIQ_free_sound(sound);
}

TEST_F(Audio, StoppingTheSoundsLeavesTheMusicAndTheOtherWayRound)
{
    PIQ_Sound sound = PIQ_load_sound(fugue);
    PIQ_Music music = PIQ_load_music(fugue);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    PIQ_play_sound(sound, 1.0f);
    PIQ_play_music(music, 0.25f, -1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    PIQ_stop_all_sounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    PIQ_play_sound(sound, 1.0f);
    PIQ_stop_music();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Freeing what plays stops it first.
    PIQ_play_music(music, 1.0f, 0);
    PIQ_free_music(music);
    EXPECT_FALSE(Mix_PlayingMusic());
    PIQ_free_sound(sound);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Audio, HandlesOutliveTheAudioAndPlayAgainOnceItReopens)
{
    PIQ_Sound sound = PIQ_load_sound(gallop);
    PIQ_Music music = PIQ_load_music(fugue);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    PIQ_play_music(music, 1.0f, -1);
    PIQ_free_audio();
    PIQ_play_sound(sound, 1.0f);  // closed: nothing happens
    PIQ_play_music(music, 1.0f, -1);
    ASSERT_EQ(PIQ_init_audio(), 0);
    PIQ_play_sound(sound, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    PIQ_free_audio();
    PIQ_free_sound(sound);
    PIQ_free_music(music);
}

TEST_F(Audio, AMusicIsHeardAsManyTimesAsItsLoopsSay)
{
    TempDir dir;
    // 0.1 s of tone, 0.2 s of silence: each play is one separate sound.
    const std::string beep = dir.file("beep.wav");
    write_file(beep, beep_wav(0.1, 0.2));
    struct Case {
        int loops;
        int heard;  // plays within 1.4 s
    };
    // SDL_mixer's count: 0 and 1 once, n from 2 on n + 1 times, -1 for ever.
    for (Case c : {Case{0, 1}, {1, 1}, {2, 3}, {-1, 4}}) {
        const std::string recording = dir.file("loops" + std::to_string(c.loops) + ".raw");
        record_into(recording);
        PIQ_Music music = PIQ_load_music(beep.c_str());
        ASSERT_NE(music, nullptr) << PIQ_get_last_error();
        PIQ_play_music(music, 1.0f, c.loops);
        std::this_thread::sleep_for(std::chrono::milliseconds(1400));
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.loops < 0) << "loops " << c.loops;
        PIQ_stop_music();
        PIQ_free_music(music);
        stop_recording();
        const int heard = count_sounds(read_file(recording));
        if (c.loops < 0) EXPECT_GE(heard, c.heard) << "loops " << c.loops;
        else EXPECT_EQ(heard, c.heard) << "loops " << c.loops;
    }
}

// A music whose file is not in the device's own format (44.1 kHz stereo)
// is converted as it streams: each is heard, once or looping, whatever its
// rate and channels.
TEST_F(Audio, AMusicOfAnyRateAndChannelsIsHeardAsItsLoopsSay)
{
    TempDir dir;
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
    };
    for (Case f : {Case{2, 44100}, {1, 44100}, {1, 22050}, {2, 22050}, {4, 44100}, {6, 48000}}) {
        // 0.1 s of tone, 0.2 s of silence, every channel alike.
        std::string samples;
        const int tone = static_cast<int>(f.rate / 10), gap = static_cast<int>(f.rate / 5);
        for (int i = 0; i < tone + gap; ++i) {
            const std::int16_t v = i < tone ? ((i * 44100 / static_cast<int>(f.rate) / 40) % 2 ? 8000 : -8000) : 0;
            for (int c = 0; c < f.channels; ++c) samples += wav_files::le16(static_cast<std::uint16_t>(v));
        }
        wav_files::Format format;
        format.channels = f.channels;
        format.rate = f.rate;
        const std::string name = std::to_string(f.channels) + "x" + std::to_string(f.rate);
        const std::string file = dir.file(name + ".wav");
        write_file(file, wav_files::riff(format.chunk() + wav_files::chunk("data", samples)));
        for (int loops : {0, 2}) {
            SCOPED_TRACE(name + ", loops " + std::to_string(loops));
            const std::string recording = dir.file(name + "-" + std::to_string(loops) + ".raw");
            record_into(recording);
            PIQ_Music music = PIQ_load_music(file.c_str());
            ASSERT_NE(music, nullptr) << PIQ_get_last_error();
            PIQ_play_music(music, 1.0f, loops);
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            EXPECT_EQ(Mix_PlayingMusic(), 0);
            PIQ_free_music(music);
            stop_recording();
            EXPECT_EQ(count_sounds(read_file(recording)), loops == 0 ? 1 : 3);
        }
    }
}

TEST_F(Audio, AStoppedMusicAndSilencedSoundsAreNoLongerHeard)
{
    TempDir dir;
    const std::string recording = dir.file("stop.raw");
    record_into(recording);
    PIQ_Music music = PIQ_load_music(fugue);
    PIQ_Sound sound = PIQ_load_sound(fugue);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    PIQ_play_music(music, 1.0f, -1);
    PIQ_play_sound(sound, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    PIQ_stop_music();
    PIQ_stop_all_sounds();
    // What the device already holds drains out in a few buffers.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::size_t stopped_at = read_file(recording).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stop_recording();
    const std::string raw = read_file(recording);
    ASSERT_GT(raw.size(), stopped_at + 44100);
    EXPECT_GE(count_sounds(raw.substr(0, stopped_at)), 1);
    EXPECT_EQ(count_sounds(raw.substr(stopped_at)), 0);
    EXPECT_EQ(raw.substr(stopped_at).find_first_not_of('\0'), std::string::npos);
    PIQ_free_music(music);
    PIQ_free_sound(sound);
}

}  // namespace

namespace {

// Sounds and music the library's own check refuses never reach the mixer:
// each load gives a null handle and the check's exact reason (a rate of
// 50 Hz or 10^8 Hz, no channel, a rate of 0 and ADPCM with a block align
// of 0 all crashed SDL; the damaged Vorbis headers crash libvorbis or are
// divided by). A whole stream made the same way, and WAV files of every
// rate and bit depth read, load and play.
TEST_F(Audio, FilesTheCheckRefusesNeverReachTheMixer)
{
    TempDir dir;
    const std::string frames(8820, '\x40');
    auto wav = [&](void (*change)(wav_files::Format&)) {
        wav_files::Format f;
        change(f);
        return wav_files::riff(f.chunk() + wav_files::chunk("data", frames));
    };
    auto vorbis = [](void (*change)(ogg_files::Vorbis&)) {
        ogg_files::Vorbis v;
        change(v);
        return v.file();
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // "" when it loads
    };
    const std::string wav_refused = "damaged or unsupported WAV file (";
    const std::string ogg_refused = "damaged or unsupported Ogg Vorbis file (";
    const Case cases[] = {
        {"rate_50.wav", wav([](wav_files::Format& f) { f.rate = 50; }), "a rate of 50 Hz; 8000 to 192000 are read"},
        {"rate_1e8.wav", wav([](wav_files::Format& f) { f.rate = 100000000; }),
         "a rate of 100000000 Hz; 8000 to 192000 are read"},
        {"rate_0.wav", wav([](wav_files::Format& f) { f.rate = 0; }), "a rate of 0 Hz; 8000 to 192000 are read"},
        {"no_channel.wav", wav([](wav_files::Format& f) { f.channels = 0, f.block_align = 2; }),
         "0 channels; 1 to 8 are read"},
        {"ima_adpcm.wav",
         wav([](wav_files::Format& f) { f.tag = 0x11, f.bits = 4, f.block_align = 0, f.extra = std::string(4, '\0'); }),
         "encoding IMA ADPCM; only PCM is read"},
        {"dimension_0.ogg", vorbis([](ogg_files::Vorbis& v) { v.vector_dimensions = 0; }), "a codebook of dimension 0"},
        {"codes_overlap.ogg", vorbis([](ogg_files::Vorbis& v) { v.lengths = {1, 1, 1, 1}; }),
         "a codebook whose codes overlap"},
        {"rate_50.ogg", vorbis([](ogg_files::Vorbis& v) { v.rate = 50; }), "a rate of 50 Hz; 8000 to 192000 are read"},
        {"aiff.wav", std::string("FORM\0\0\0\x20" "AIFF", 12), nullptr},
        {"whole.ogg", vorbis([](ogg_files::Vorbis&) {}), ""},
        {"8_bits_8000.wav", wav([](wav_files::Format& f) { f.bits = 8, f.rate = 8000, f.channels = 1; }), ""},
        {"16_bits_192000.wav", wav([](wav_files::Format& f) { f.rate = 192000; }), ""},
    };
    const std::string cwd = fs::current_path().generic_string();
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        write_file(path, c.bytes);
        const bool ogg = std::string(c.name).ends_with(".ogg");
        const std::string why = !c.reason ? "neither a WAV nor an Ogg Vorbis file"
                                          : (ogg ? ogg_refused : wav_refused) + c.reason + ")";
        PIQ_Music music = PIQ_load_music(path.c_str());
        PIQ_Sound sound = PIQ_load_sound(path.c_str());
        if (c.reason && !*c.reason) {
            EXPECT_NE(music, nullptr) << c.name << ": " << PIQ_get_last_error();
            // The stream made here has no audio packet: nothing to play as
            // a sound, which SDL_mixer refuses or keeps empty.
            if (!ogg) {
                EXPECT_NE(sound, nullptr) << c.name << ": " << PIQ_get_last_error();
            }
            PIQ_play_music(music, 0.5f, 0);
            PIQ_play_sound(sound, 0.5f);
        } else {
            EXPECT_EQ(music, nullptr) << c.name;
            EXPECT_EQ(sound, nullptr) << c.name;
            EXPECT_EQ(std::string(PIQ_get_last_error()),
                      path + ": cannot load the sound: " + why + " (working directory: " + cwd + ")")
                << c.name;
        }
        PIQ_stop_music();
        PIQ_free_music(music);
        PIQ_free_sound(sound);
    }
}

}  // namespace
