// clip_trigger: the instructions, a sound on every key press, Escape, and
// its two failures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "audio_recording.hpp"
#include "harness.hpp"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t black = 0x000000;
const char* const title = "advanced - 4 - sound";

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string audio(harness::Program& p) { return recording::read(p.directory() + "/audio.raw"); }

}  // namespace

TEST(ClipTrigger, ShowsItsInstructionsAndIsSilentUntilAKeyIsPressed)
{
    harness::Started started("clip_trigger", {title, "sound"});
    harness::Program& p = started.p;
    harness::Image image = p.grab_shown();
    // Two lines of green text from x = 10 at y = 100 and y = 160; the rest black.
    auto green_in = [&](int y0, int y1) {
        int n = 0, other = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 640; ++x) {
                uint32_t c = image.at(x, y);
                n += c != black;
                other += c != black && ((c >> 16) != 0 || (c & 0xFF) != 0);  // only shades of green
            }
        return std::pair{n, other};
    };
    EXPECT_GT(green_in(100, 118).first, 300);
    EXPECT_GT(green_in(160, 178).first, 300);
    EXPECT_EQ(green_in(0, 480).second, 0);
    EXPECT_EQ(green_in(0, 99).first + green_in(119, 159).first + green_in(179, 480).first, 0);
    for (int y = 95; y < 180; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(image.at(x, y), black) << x << "," << y;

    // A mouse click is no key: still silent.
    p.click(300, 300);
    pause(600);
    EXPECT_GT(p.audio_bytes(), recording::bytes_per_second / 4);
    EXPECT_FALSE(p.audio_has_sound(0));
    EXPECT_TRUE(p.running());
}

TEST(ClipTrigger, EveryKeyPlaysTheSoundAgain)
{
    harness::Started started("clip_trigger", {title, "sound"});
    harness::Program& p = started.p;
    pause(200);
    const std::size_t before = p.audio_bytes();
    // Three different keys, 0.6 s apart: three separate gallops.
    for (const char* key : {"a", "space", "Return"}) {
        p.tap(key);
        pause(600);
    }
    const std::string raw = audio(p);
    EXPECT_EQ(recording::count_sounds(raw, 1000, 200, before), 3);
    EXPECT_EQ(recording::peak(raw, 0, before), 0);

    // Quick presses: each starts the sound again, so the sound lasts longer
    // than a single gallop (0.36 s) after the first of them.
    const std::size_t quick = p.audio_bytes();
    for (int i = 0; i < 4; ++i) {
        p.tap("b");
        pause(120);
    }
    pause(800);
    const std::string later = audio(p);
    std::size_t first = quick, last = quick;
    for (std::size_t at = quick; at + 441 * 4 <= later.size(); at += 441 * 4) {
        if (recording::peak(later, at, at + 441 * 4) > 1000) {
            if (first == quick) first = at;
            last = at;
        }
    }
    EXPECT_GT(static_cast<double>(last - first) / recording::bytes_per_second, 0.6);
    EXPECT_TRUE(p.running());

    // Escape plays it too, and ends the program at once.
    auto escape = std::chrono::steady_clock::now();
    p.tap("Escape");
    harness::Result r = p.wait(5);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - escape).count(), 1.0);
    EXPECT_CLEAN_EXIT(r);
}

TEST(ClipTrigger, AnUnusableAudioDeviceIsReportedWithStatusOne)
{
    harness::XServer x;
    harness::Options options;
    options.env["SDL_AUDIODRIVER"] = "nonexistent";
    harness::Program p(x, "clip_trigger", options);
    harness::Result r = p.wait(10);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "L'infrasctructure audio de la librairie PIQ ne s'est pas correctement initialisé.");
    EXPECT_EQ(r.out, "");
}

TEST(ClipTrigger, AMissingSoundIsReportedWithStatusOne)
{
    harness::XServer x;
    harness::Options options;
    options.prepare = [](const std::string& dir) { fs::remove(dir + "/data/musics/gallop.ogg"); };
    harness::Program p(x, "clip_trigger", options);
    harness::Result r = p.wait(10);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "It was impossible to load the file ./data/musics/gallop.ogg.\n");
    EXPECT_EQ(r.out, "");
}
