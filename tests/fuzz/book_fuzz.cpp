// libFuzzer target for the animation-book loader and the players of what it
// loads.
//
// Input: the bytes of a book. At start-up the target makes a small fixed set
// of files for books to name: images/sheet.png (32 x 16), images/sub/dot.png
// (4 x 4), images/not_an_image.png (text), sounds/beep.wav, sounds/sub/
// click.wav, and, outside both directories, secret.png (48 x 40, larger than
// any image inside) and secret.wav. Each input is written to book.xml and loaded; every
// name="..." written in the input is then looked up, and each animation
// found is played with a player for a few rounds: updates forwards and
// backwards, its sounds on, its layers drawn (in and out of range) into a
// small window.
//
// Besides crashes and memory errors, the target checks that a refused book
// leaves a reason naming the book, that a loaded book never shows a picture
// larger than the images inside its directory (the secret would be), and
// that every animation found has at least one frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "animation/animation.hpp"
#include "fuzz_check.hpp"
#include "image_files.hpp"
#include "piq.h"
#include "wav_files.hpp"

namespace fs = std::filesystem;

namespace {

fs::path directory;
std::string book_path, image_directory, sound_directory;
bool audio = false;

// A w x h picture of varied colours and alphas.
void write_png(const fs::path& path, int w, int h)
{
    CHECK(image_files::write_png(path.string(), w, h, [](int x, int y) -> image_files::Rgba {
        return {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 16), 90,
                static_cast<std::uint8_t>((x + y) % 2 ? 255 : 128)};
    }));
}

// A short mono 16-bit WAV (a few milliseconds of a square wave).
void write_wav(const fs::path& path)
{
    const std::string wav = wav_files::square_wave(22050, 220, 0, 0x2000, 25);
    write_file(path, wav.data(), wav.size());
}

void clean_up()
{
    if (audio) PIQ_free_audio();
    PIQ_free_window();
    std::error_code ec;
    fs::remove_all(directory, ec);
}

// Every value written as name="..." in the input, and a few usual names.
std::set<std::string> names_in(const std::string& text)
{
    std::set<std::string> names{"a", "walk", ""};
    const std::string key = "name=\"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::size_t start = at + key.size(), end = text.find('"', start);
        if (end == std::string::npos) break;
        names.insert(text.substr(start, end - start));
    }
    return names;
}

void play(PIQ_Animation animation)
{
    CHECK(!animation->frames.empty());
    for (const piq::Frame& frame : animation->frames) {
        CHECK(frame.delay >= 1);
        CHECK(static_cast<int>(frame.images.size()) == animation->layers);
        for (PIQ_Image image : frame.images) {
            int w = 0, h = 0;
            PIQ_get_image_size(image, &w, &h);
            CHECK(w <= 32 && h <= 16);  // never the secret's 48 x 40
        }
    }
    PIQ_Animation_player player = PIQ_create_animation_player(animation);
    CHECK(player != nullptr);
    for (int channel = -1; channel <= animation->channels; ++channel) {
        PIQ_turn_on_sound_of_animation_player(player, channel);
        PIQ_change_sound_volume_of_animation_player(player, channel, 0.25f);
    }
    for (int turn = 0; turn < 24; ++turn) {
        if (turn == 12) PIQ_play_revert_animation_player(player);
        PIQ_update_animation_player(player);
        for (int layer = -1; layer <= animation->layers && layer < 4; ++layer)
            PIQ_draw_image_from_animation_player(player, layer, turn - 8, 3);
        for (int channel = -1; channel <= animation->channels && channel < 4; ++channel)
            PIQ_play_sound_from_animation_player(player, channel);
    }
    PIQ_turn_off_sound_of_animation_player(player, 0);
    PIQ_free_animation_player(player);
    PIQ_stop_all_sounds();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/piq_book_fuzz_XXXXXX";
    CHECK(mkdtemp(pattern.data()) != nullptr);
    directory = pattern;
    fs::create_directories(directory / "images" / "sub");
    fs::create_directories(directory / "sounds" / "sub");
    write_png(directory / "images" / "sheet.png", 32, 16);
    write_png(directory / "images" / "sub" / "dot.png", 4, 4);
    write_png(directory / "secret.png", 48, 40);
    const char text[] = "Ceci n'est pas une image.\n";
    write_file(directory / "images" / "not_an_image.png", text, sizeof text - 1);
    write_wav(directory / "sounds" / "beep.wav");
    write_wav(directory / "sounds" / "sub" / "click.wav");
    write_wav(directory / "secret.wav");
    book_path = (directory / "book.xml").string();
    image_directory = (directory / "images").string();
    sound_directory = (directory / "sounds").string();
    PIQ_create_window("book_fuzz", "book_fuzz", 64, 48);
    audio = PIQ_init_audio() == 0;
    std::atexit(clean_up);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    write_file(book_path, data, size);
    PIQ_Animation_book book =
        PIQ_load_animation_book(book_path.c_str(), image_directory.c_str(), sound_directory.c_str());
    if (!book) {
        CHECK(std::strstr(PIQ_get_last_error(), "book.xml") != nullptr);
        return 0;
    }
    for (const std::string& name : names_in(std::string(reinterpret_cast<const char*>(data), size))) {
        PIQ_Animation animation = PIQ_get_animation_from_name(book, name.c_str());
        if (animation) play(animation);
    }
    PIQ_free_animation_book(book);
    return 0;
}
