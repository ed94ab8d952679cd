// sprite_walk: the creature's walk (positions, poses, turning points), its
// steps and their volume, Escape, and the two load failures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio_recording.hpp"
#include "harness.hpp"
#include "image_files.hpp"
#include "window_gone.hpp"

namespace fs = std::filesystem;

namespace {

const char* const title = "advanced - 9 animation";
constexpr uint32_t brown = 0xA52A2A, yellow = 0xFFFF00;

// The four poses of the sheet: their fully opaque pixels, relative to the
// pose's top-left corner.
struct Pose {
    std::vector<std::pair<int, int>> points;
    std::vector<uint32_t> colours;
};

std::vector<Pose> read_poses()
{
    image_files::Picture sheet = image_files::read_png(harness::run_dir() + "/data/images/creature.png");
    std::vector<Pose> poses(4);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 79; ++y)
            for (int x = 0; x < 79; ++x) {
                auto c = sheet.at(i * 80 + x, y);
                if (c[3] != 255) continue;
                poses[static_cast<std::size_t>(i)].points.emplace_back(x, y);
                poses[static_cast<std::size_t>(i)].colours.push_back(uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
            }
    return poses;
}

// Where the creature stands in a picture of the window, and in which pose:
// the position x (from -4 to 564) and pose at which every opaque pixel of
// the pose that lies inside the window is found; {x, -1} when none fits.
std::pair<int, int> locate(const harness::Image& image, const std::vector<Pose>& poses)
{
    for (int x = -4; x <= 564; ++x) {
        for (int p = 0; p < 4; ++p) {
            const Pose& pose = poses[static_cast<std::size_t>(p)];
            bool fits = true;
            for (std::size_t k = 0; k < pose.points.size() && fits; ++k) {
                const int wx = x + pose.points[k].first, wy = 20 + pose.points[k].second;
                if (wx < 0 || wx >= 640) continue;
                fits = image.at(wx, wy) == pose.colours[k];
            }
            if (fits) return {x, p};
        }
    }
    return {0, -1};
}

// The positions and poses of the turns, as the walk is meant to go: 4
// pixels a turn, turning after 564 and -4; poses changing every 4 turns,
// forwards while walking right and backwards while walking left.
std::vector<std::pair<int, int>> expected_walk(int turns)
{
    std::vector<std::pair<int, int>> walk;
    int avance = 0, pas = 4, pose = 0, counted = 0;
    bool reverse = false;
    for (int turn = 1; turn <= turns; ++turn) {
        if (++counted > 4) {
            pose = reverse ? (pose + 3) % 4 : (pose + 1) % 4;
            counted = 1;
        }
        avance += pas;
        if (avance > 561) {
            reverse = true;
            pas = -pas;
        } else if (avance < 0) {
            reverse = false;
            pas = -pas;
        }
        walk.emplace_back(avance, pose);
    }
    return walk;
}

}  // namespace

TEST(SpriteWalk, TheCreatureWalksThereAndBackInStepWithItsPoses)
{
    const std::vector<Pose> poses = read_poses();
    for (const Pose& pose : poses) ASSERT_GT(pose.points.size(), 500u);
    const auto walk = expected_walk(24 * 16);
    const std::set<std::pair<int, int>> allowed(walk.begin(), walk.end());

    harness::Started started("sprite_walk", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;

    // Watch the window for a whole trip there and back (about 12 s).
    std::vector<std::pair<int, int>> seen;
    auto start = std::chrono::steady_clock::now();
    bool background_ok = true;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(12500)) {
        harness::Image image = p.grab();
        // The background: brown left half, yellow right half, below the creature.
        background_ok = background_ok && image.at(10, 300) == brown && image.at(319, 470) == brown &&
                        image.at(320, 300) == yellow && image.at(639, 10 + 100) == yellow;
        auto where = locate(image, poses);
        if (where.second >= 0 && (seen.empty() || seen.back() != where)) seen.push_back(where);
    }
    EXPECT_TRUE(background_ok);
    ASSERT_GT(seen.size(), 150u) << "too few distinct frames seen";
    std::set<int> positions;
    for (auto [x_seen, pose] : seen) {
        EXPECT_TRUE(allowed.count({x_seen, pose})) << "x " << x_seen << " pose " << pose;
        positions.insert(x_seen);
    }
    // Both turning points are drawn, and nothing beyond them.
    EXPECT_TRUE(positions.count(564));
    EXPECT_TRUE(positions.count(-4));
    EXPECT_EQ(*positions.begin(), -4);
    EXPECT_EQ(*positions.rbegin(), 564);
    // The first turns: x = 4 is the first position, 0 comes only on the way back.
    const std::size_t first_half = seen.size() / 4;
    for (std::size_t i = 1; i < first_half; ++i) EXPECT_GT(seen[i].first, seen[i - 1].first) << i;
    EXPECT_LE(seen.front().first, 40);

    // Keys and the mouse change nothing.
    p.tap("a");
    p.click(100, 400);
    p.move(500, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(p.running());
    auto later = locate(p.grab(), poses);
    EXPECT_TRUE(allowed.count(later)) << later.first << " " << later.second;

    p.tap("Escape");
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(SpriteWalk, ItsStepsAreHeardOnTheFirstAndThirdPoseAtOneFifthOfTheVolume)
{
    harness::Started started("sprite_walk", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;
    while (p.audio_bytes() < recording::at_second(4)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string raw = recording::read(p.directory() + "/audio.raw");
    // The first step: on the first turn.
    std::size_t first = 0;
    while (first + 441 * 4 < raw.size() && recording::peak(raw, first, first + 441 * 4) < 500) first += 441 * 4;
    ASSERT_LT(first, recording::at_second(1));
    // A step every 8 turns (1/3 s): 9 from the first on, in 2.9 seconds.
    const std::size_t end = first + recording::at_second(2.9);
    EXPECT_EQ(recording::count_sounds(raw, 500, 100, first, end), 9);
    // The step at full volume reaches about 23000; at 0.2 about 4600.
    const int peak = recording::peak(raw, first, end);
    EXPECT_GT(peak, 3500);
    EXPECT_LT(peak, 5800);
    p.tap("Escape");
    EXPECT_EQ(p.wait(5).status, 0);
}

TEST(SpriteWalk, EscapeEndsItOnTheNextTurn)
{
    harness::Started started("sprite_walk", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;
    auto pressed = std::chrono::steady_clock::now();
    p.key_down("Escape");
    double gone = window::gone_after(p, pressed);
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 0.5);
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

TEST(SpriteWalk, ClosingTheWindowEndsItAlthoughItWaitsForNoEvent)
{
    harness::Started started("sprite_walk", {title, "animation"}, {}, 10);
    harness::Program& p = started.p;
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r, harness::any_output);
}

TEST(SpriteWalk, AMissingFileIsNamedAndEndsWithStatusOne)
{
    struct Case {
        const char* what;
        std::vector<const char*> removed;
        const char* err;
    };
    const Case cases[] = {
        {"no sheet", {"data/images/creature.png"}, "It was impossible to load the file ./data/images/creature.png.\n"},
        {"no sound", {"data/musics/walk.ogg"}, "It was impossible to load the file ./data/musics/walk.ogg.\n"},
        {"neither: the sheet is tried first", {"data/images/creature.png", "data/musics/walk.ogg"},
         "It was impossible to load the file ./data/images/creature.png.\n"},
    };
    harness::XServer x;
    for (const Case& c : cases) {
        harness::Options options;
        options.prepare = [&c](const std::string& dir) {
            for (const char* file : c.removed) fs::remove(dir + "/" + file);
        };
        harness::Program p(x, "sprite_walk", options);
        harness::Result r = p.wait(10);
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}
