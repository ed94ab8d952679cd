// libFuzzer target for the sound and music loaders and what plays them.
//
// Input: the bytes of a sound file. Each input is written to a file, loaded
// as a sound and played, then loaded as a music and played for a moment
// under SDL's dummy audio driver (the mixer decodes the music as it plays).
// The mutator repairs the checksums of the Ogg pages it changed most of
// the time, so that mutations of an Ogg Vorbis file reach the Vorbis
// headers and packets instead of stopping at the page check, and now and
// then changes only the bytes of audio packets, which the decoder then
// reads.
//
// Besides crashes and memory errors, the target checks that a refusal
// leaves a reason naming the file, and that a file the library's own
// check refuses is refused with that reason, before the mixer sees it.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pure/formats/formats.hpp"
#include "fuzz_check.hpp"
#include "ogg_files.hpp"
#include "piq.h"

namespace fs = std::filesystem;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

fs::path directory;
std::string sound_path;

void clean_up()
{
    PIQ_free_audio();
    std::error_code ec;
    fs::remove_all(directory, ec);
}

// The library's reason for the last refusal holds the file's name and,
// when its own check refused the bytes, that check's reason.
void check_refusal(const std::string& checked)
{
    const std::string error = PIQ_get_last_error();
    CHECK(error.find(sound_path) != std::string::npos);
    if (!checked.empty()) CHECK(error.find(checked) != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/piq_audio_fuzz_XXXXXX";
    CHECK(mkdtemp(pattern.data()) != nullptr);
    directory = pattern;
    sound_path = (directory / "sound").string();
    CHECK(PIQ_init_audio() == 0);
    std::atexit(clean_up);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed)
{
    // One time in four only the bytes inside one audio page change, its
    // size kept: the pages and the headers stay whole, so the decoder
    // reads the damage.
    const std::vector<ogg_files::Span> bodies = ogg_files::audio_bodies(data, size);
    if (seed % 4 == 1 && !bodies.empty()) {
        const ogg_files::Span body = bodies[(seed / 4) % bodies.size()];
        std::vector<uint8_t> copy(data + body.at, data + body.at + body.size);
        const std::size_t changed = LLVMFuzzerMutate(copy.data(), copy.size(), copy.size());
        std::copy(copy.begin(), copy.begin() + static_cast<long>(changed), data + body.at);
    } else {
        size = LLVMFuzzerMutate(data, size, max_size);
    }
    // One time in eight the checksums stay as the mutation left them.
    if (seed % 8 != 0) ogg_files::fix_checksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    write_file(sound_path, data, size);
    const std::string checked = piq::formats::check_sound({data, size}).reason.text();

    if (PIQ_Sound sound = PIQ_load_sound(sound_path.c_str())) {
        CHECK(checked.empty());
        PIQ_play_sound(sound, 0.5f);
        PIQ_free_sound(sound);
    } else {
        check_refusal(checked);
    }
    if (PIQ_Music music = PIQ_load_music(sound_path.c_str())) {
        CHECK(checked.empty());
        PIQ_play_music(music, 0.5f, 0);
        SDL_Delay(2);  // a buffer or two decoded and mixed
        PIQ_free_music(music);
    } else {
        check_refusal(checked);
    }
    return 0;
}
