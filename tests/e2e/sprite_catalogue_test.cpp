// sprite_catalogue: the two animations of the book, silent until m is held,
// Escape, and the books it cannot use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "audio_recording.hpp"
#include "harness.hpp"
#include "image_files.hpp"

namespace fs = std::filesystem;

namespace {

const char* const title = "advanced - 9 animation";
const char* const book_path = "data/configuration_files/animation_book.xml";
constexpr uint32_t yellow = 0xFFFF00, black = 0x000000;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string audio(harness::Program& p) { return recording::read(p.directory() + "/audio.raw"); }

// Which of the sheet's four poses is drawn with its top-left corner at
// (x, 0) (-1: none), comparing the fully opaque pixels.
int pose_at(const harness::Image& image, const image_files::Picture& sheet, int x)
{
    for (int pose = 0; pose < 4; ++pose) {
        bool fits = true;
        for (int y = 0; y < 79 && fits; ++y)
            for (int dx = 0; dx < 79 && fits; ++dx) {
                auto c = sheet.at(pose * 80 + dx, y);
                if (c[3] == 255) {
                    fits = image.at(x + dx, y) == (uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
                }
            }
        if (fits) return pose;
    }
    return -1;
}

int black_count(const harness::Image& image)
{
    int n = 0;
    for (int y = 150; y < 166; ++y)
        for (int x = 0; x < 640; ++x) n += image.at(x, y) == black;
    return n;
}

}  // namespace

TEST(SpriteCatalogue, PlaysWalkAndRunSideBySideOnYellowWithTheirText)
{
    const image_files::Picture sheet = image_files::read_png(harness::run_dir() + "/data/images/creature.png");
    ASSERT_EQ(sheet.width, 320);
    harness::Started started("sprite_catalogue", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;

    harness::Image first = p.grab_shown();
    EXPECT_EQ(first.at(639, 479), yellow);
    EXPECT_EQ(first.at(300, 40), yellow);
    // The text: black ink from x = 20 on the line at y = 150, nothing left of it.
    int ink = 0;
    for (int y = 150; y < 166; ++y) {
        for (int xx = 0; xx < 640; ++xx) {
            const uint32_t c = first.at(xx, y);
            ink += c != yellow;
            // Antialiased black on yellow: red and green equal, no blue.
            if (c != yellow) {
                EXPECT_EQ(c & 0xFF, 0u) << xx << "," << y;
                EXPECT_EQ(c >> 16, (c >> 8) & 0xFF) << xx << "," << y;
            }
            if (xx < 20) {
                ASSERT_EQ(c, yellow) << xx << "," << y;
            }
        }
    }
    EXPECT_GT(ink, 400);
    EXPECT_GT(black_count(first), 30);
    for (int xx = 0; xx < 640; ++xx) EXPECT_EQ(first.at(xx, 140), yellow) << xx;

    // Both animations go through all four poses, the run twice as fast.
    std::set<int> walk_poses, run_poses;
    int walk_changes = 0, run_changes = 0, last_walk = -1, last_run = -1;
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        harness::Image image = p.grab();
        int walk = pose_at(image, sheet, 0), run = pose_at(image, sheet, 100);
        EXPECT_NE(walk, -1);
        EXPECT_NE(run, -1);
        walk_poses.insert(walk);
        run_poses.insert(run);
        walk_changes += walk != last_walk && last_walk != -1;
        run_changes += run != last_run && last_run != -1;
        last_walk = walk;
        last_run = run;
    }
    EXPECT_EQ(walk_poses, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(run_poses, (std::set<int>{0, 1, 2, 3}));
    // In 3 s: the walk changes pose 18 times (every 4 turns), the run 36.
    EXPECT_GE(walk_changes, 15);
    EXPECT_LE(walk_changes, 19);
    EXPECT_GE(run_changes, 30);
    EXPECT_LE(run_changes, 37);

    p.tap("Escape");
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(SpriteCatalogue, TheSoundsAreHeardOnlyWhileMIsHeld)
{
    harness::Started started("sprite_catalogue", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;
    // Other keys, held or tapped, and the mouse: silence.
    p.key_down("a");
    p.tap("n");
    p.click(300, 300);
    pause(1200);
    p.key_up("a");
    pause(300);
    EXPECT_GT(p.audio_bytes(), recording::at_second(1));
    EXPECT_FALSE(p.audio_has_sound(0));

    // m held: both animations' sounds.
    const std::size_t pressed = p.audio_bytes();
    p.key_down("m");
    pause(1500);
    const std::size_t held = p.audio_bytes();
    p.key_up("m");
    // What had started before the release plays to its end (0.4 s at most).
    pause(600);
    const std::size_t released = p.audio_bytes();
    pause(1200);
    const std::string raw = audio(p);
    // Steps every 1/3 s and a gallop every 1/3 s: several sounds, at 0.2 of
    // full volume (full volume would reach about 23000).
    EXPECT_GE(recording::count_sounds(raw, 500, 100, pressed, held), 3);
    EXPECT_LT(recording::peak(raw, pressed, held), 12000);
    EXPECT_EQ(recording::peak(raw, released), 0);

    // Pressed again, sounds again; Escape while m is held ends it.
    p.key_down("m");
    pause(800);
    EXPECT_TRUE(p.audio_has_sound(raw.size()));
    p.tap("Escape");
    harness::Result r = p.wait(5);
    p.key_up("m");
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

TEST(SpriteCatalogue, ABookItCannotUseIsReportedWithStatusOne)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> prepare;
        std::string err;
    };
    const std::string failed = "Failed to load the file ./data/configuration_files/animation_book.xml\n";
    const Case cases[] = {
        {"no book", [](const std::string& dir) { fs::remove(dir + "/" + book_path); }, failed},
        {"not XML", [](const std::string& dir) { std::ofstream(dir + "/" + book_path) << "<animation_book>"; }, failed},
        {"an image missing", [](const std::string& dir) { fs::remove(dir + "/data/images/creature.png"); }, failed},
        {"a sound missing", [](const std::string& dir) { fs::remove(dir + "/data/musics/gallop.ogg"); }, failed},
        {"no run",
         [](const std::string& dir) {
             std::ofstream(dir + "/" + book_path)
                 << "<animation_book><animation name=\"walk\" layers=\"1\" channels=\"1\"><frame delay=\"4\">"
                    "<image file=\"creature.png\" x=\"0\" y=\"0\" width=\"79\" height=\"79\"/></frame>"
                    "</animation></animation_book>";
         },
         "The file ./data/configuration_files/animation_book.xml has no animation named run\n"},
    };
    harness::XServer x;
    for (const Case& c : cases) {
        harness::Options options;
        options.prepare = c.prepare;
        harness::Program p(x, "sprite_catalogue", options);
        harness::Result r = p.wait(10);
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}
