// Animations and their players: frame stepping, direction, sounds on frame
// entry, channels and volumes, bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_handles.hpp"
#include "image/image.hpp"
#include "wav_files.hpp"
#include "core/handles.hpp"

namespace {

// Frames are told apart by the colour of their image: frame i is drawn in
// colours[i].
const PIQ_Color colours[] = {PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 255, 255),
                             PIQ_rgba(255, 255, 0, 255), PIQ_rgba(0, 255, 255, 255),
                             PIQ_rgba(255, 0, 255, 255)};

PIQ_Image solid_image(PIQ_Color colour)
{
    auto image = piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{piq::make_rgba_surface(4, 4)});
    SDL_Surface* s = image->surface.get();
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, piq::red_of(colour), piq::green_of(colour),
                                         piq::blue_of(colour), piq::alpha_of(colour)));
    return image;
}

// A sound of two seconds of a quiet tone, made in memory: long enough to be
// still playing whenever a test looks at the mixer.
PIQ_Sound long_sound()
{
    const std::string wav = wav_files::square_wave(44100, 2 * 44100, 0, 500, 50);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return nullptr;
    auto sound = new PIQ_Sound_t;
    sound->chunk.reset(chunk);
    return piq::handles::given(piq::handles::Kind::sound, sound);
}

// The mixing channels now playing this sound, and their volumes.
std::vector<int> volumes_playing(PIQ_Sound sound)
{
    std::vector<int> volumes;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk.get())
            volumes.push_back(Mix_Volume(channel, -1));
    return volumes;
}

class Animation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Once for the process (both do nothing when already done).
        if (!SDL_GetVideoSurface()) PIQ_create_window("animation test", "animation test", 32, 32);
        ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
        for (PIQ_Color c : colours) images_.push_back(solid_image(c));
        sound_ = long_sound();
        ASSERT_NE(sound_, nullptr) << Mix_GetError();
    }

    void TearDown() override
    {
        PIQ_stop_all_sounds();
        for (PIQ_Animation_player p : players_) PIQ_free_animation_player(p);
        for (PIQ_Animation a : animations_) PIQ_free_animation(a);
        for (PIQ_Image i : images_) PIQ_free_image(i);
        PIQ_free_sound(sound_);
    }

    // An animation of `count` frames (images 0, 1, ...) with these delays,
    // made for `capacity` frames.
    PIQ_Animation make(const std::vector<int>& delays, int capacity = -1, int channels = 1,
                       const std::vector<bool>& with_sound = {})
    {
        PIQ_Animation a = PIQ_create_animation(capacity < 0 ? static_cast<int>(delays.size()) : capacity, 1, channels);
        EXPECT_NE(a, nullptr);
        for (std::size_t i = 0; i < delays.size(); ++i) {
            PIQ_Sound sounds[1] = {i < with_sound.size() && with_sound[i] ? sound_ : nullptr};
            EXPECT_EQ(PIQ_add_frame_in_animation(&images_[i], channels ? sounds : nullptr, delays[i], a), 0);
        }
        animations_.push_back(a);
        return a;
    }

    PIQ_Animation_player player(PIQ_Animation a)
    {
        PIQ_Animation_player p = PIQ_create_animation_player(a);
        EXPECT_NE(p, nullptr);
        players_.push_back(p);
        return p;
    }

    // The frame the player shows now: its image's colour, drawn on a black
    // screen (-1: nothing drawn).
    static int shown(PIQ_Animation_player p, int layer = 0)
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        SDL_FillRect(screen, nullptr, 0);
        PIQ_draw_image_from_animation_player(p, layer, 0, 0);
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(screen->pixels)[0], screen->format, &r, &g, &b);
        for (int i = 0; i < 6; ++i)
            if (PIQ_rgba(r, g, b, 255) == colours[i]) return i;
        return -1;
    }

    // The frames shown after each of n updates.
    static std::vector<int> run(PIQ_Animation_player p, int n)
    {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            PIQ_update_animation_player(p);
            seen.push_back(shown(p));
        }
        return seen;
    }

    std::vector<PIQ_Image> images_;
    PIQ_Sound sound_ = nullptr;
    std::vector<PIQ_Animation> animations_;
    std::vector<PIQ_Animation_player> players_;
};

TEST_F(Animation, EachFrameStaysForItsDelayCountingFromTheFirstUpdate)
{
    struct Case {
        std::vector<int> delays;
        std::vector<int> expected;  // shown after each update
    };
    const Case cases[] = {
        {{4, 4, 4, 4}, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0}},
        {{1, 1, 1}, {0, 1, 2, 0, 1, 2}},
        {{2, 1, 3}, {0, 0, 1, 2, 2, 2, 0, 0, 1}},
        {{5}, {0, 0, 0, 0, 0, 0, 0}},  // one frame: never moves
    };
    for (const Case& c : cases) {
        PIQ_Animation_player p = player(make(c.delays));
        EXPECT_EQ(shown(p), 0) << "a new player shows the first frame";
        EXPECT_EQ(run(p, static_cast<int>(c.expected.size())), c.expected)
            << "delays " << ::testing::PrintToString(c.delays);
    }
}

TEST_F(Animation, ReversePlayGoesBackAndWrapsFromTheFirstFrameToTheLast)
{
    PIQ_Animation_player p = player(make({2, 2, 2}));
    PIQ_play_revert_animation_player(p);
    EXPECT_EQ(run(p, 8), (std::vector<int>{0, 0, 2, 2, 1, 1, 0, 0}));
}

TEST_F(Animation, TurningKeepsTheCurrentFrameAndItsCount)
{
    // Forwards for three updates: into frame 1 for one update of its two.
    PIQ_Animation_player q = player(make({2, 2, 2}));
    EXPECT_EQ(run(q, 3), (std::vector<int>{0, 0, 1}));
    // Turning mid-frame: frame 1 finishes its delay, then frame 0, 2, ...
    PIQ_play_revert_animation_player(q);
    EXPECT_EQ(run(q, 5), (std::vector<int>{1, 0, 0, 2, 2}));
    PIQ_play_animation_player(q);
    EXPECT_EQ(run(q, 4), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(Animation, APlayerGoesRoundTheFramesAddedNotTheFramesReserved)
{
    // Made for 6 frames, 4 added (as the walking creature is).
    PIQ_Animation a = make({1, 1, 1, 1}, 6);
    PIQ_Animation_player p = player(a);
    EXPECT_EQ(run(p, 9), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    PIQ_Animation_player r = player(a);
    PIQ_play_revert_animation_player(r);
    EXPECT_EQ(run(r, 5), (std::vector<int>{0, 3, 2, 1, 0}));

    // A frame added later joins the round.
    EXPECT_EQ(PIQ_add_frame_in_animation(&images_[4], nullptr, 1, a), 0);
    EXPECT_EQ(run(p, 5), (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(Animation, FramesBeyondTheRoomOrWithoutDelayAreRefused)
{
    PIQ_Animation a = make({1, 1}, 2);
    EXPECT_EQ(PIQ_add_frame_in_animation(&images_[2], nullptr, 1, a), -1);
    PIQ_Animation b = make({}, 3);
    for (int delay : {0, -4}) EXPECT_EQ(PIQ_add_frame_in_animation(&images_[0], nullptr, delay, b), -1);
    // Nothing was added: the player of b has no frame to show.
    PIQ_Animation_player p = player(b);
    EXPECT_EQ(run(p, 3), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(PIQ_add_frame_in_animation(&images_[0], nullptr, 1, nullptr), -1);

    for (auto [frames, layers, channels] : {std::tuple{0, 1, 0}, {1, 0, 0}, {1, 1, -1}, {-1, 1, 1}})
        EXPECT_EQ(PIQ_create_animation(frames, layers, channels), nullptr) << frames << " " << layers << " " << channels;
}

TEST_F(Animation, LayersAreDrawnSeparatelyAndAnEmptyLayerDrawsNothing)
{
    PIQ_Animation a = PIQ_create_animation(2, 2, 0);
    animations_.push_back(a);
    PIQ_Image first[2] = {images_[0], images_[1]};
    PIQ_Image second[2] = {nullptr, images_[2]};
    ASSERT_EQ(PIQ_add_frame_in_animation(first, nullptr, 1, a), 0);
    ASSERT_EQ(PIQ_add_frame_in_animation(second, nullptr, 1, a), 0);
    PIQ_Animation_player p = player(a);
    EXPECT_EQ(shown(p, 0), 0);
    EXPECT_EQ(shown(p, 1), 1);
    EXPECT_EQ(shown(p, 2), -1) << "a layer out of range";
    EXPECT_EQ(shown(p, -1), -1);
    PIQ_update_animation_player(p);
    PIQ_update_animation_player(p);
    EXPECT_EQ(shown(p, 0), -1);
    EXPECT_EQ(shown(p, 1), 2);
}

TEST_F(Animation, AFramesSoundPlaysOnceWhenTheFrameBecomesCurrent)
{
    // Sounds on frames 0 and 2, delays of 2; the channel on.
    PIQ_Animation_player p = player(make({2, 2, 2, 2}, -1, 1, {true, false, true, false}));
    PIQ_turn_on_sound_of_animation_player(p, 0);
    std::vector<int> started;  // sounds started on each turn: update, then play (twice)
    for (int turn = 0; turn < 9; ++turn) {
        PIQ_update_animation_player(p);
        const auto before = volumes_playing(sound_).size();
        PIQ_play_sound_from_animation_player(p, 0);
        PIQ_play_sound_from_animation_player(p, 0);  // asking again changes nothing
        started.push_back(static_cast<int>(volumes_playing(sound_).size() - before));
    }
    // Frame 0 on turns 1-2, 1 on 3-4, 2 on 5-6, 3 on 7-8, 0 again on 9.
    EXPECT_EQ(started, (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(Animation, SoundsFollowTheChannelSwitchAndVolume)
{
    PIQ_Animation a = make({1, 1}, -1, 1, {true, true});
    // Off at creation: the first frame's sound is not heard.
    PIQ_Animation_player p = player(a);
    PIQ_update_animation_player(p);
    PIQ_play_sound_from_animation_player(p, 0);
    EXPECT_TRUE(volumes_playing(sound_).empty());
    // Turned on during a frame that came up while off: still nothing.
    PIQ_turn_on_sound_of_animation_player(p, 0);
    PIQ_play_sound_from_animation_player(p, 0);
    EXPECT_TRUE(volumes_playing(sound_).empty());
    // The next frame plays, at the channel's volume.
    struct Case {
        float volume;
        int mixer;
    };
    for (Case c : {Case{0.2f, 26}, {1.0f, 128}, {0.5f, 64}, {3.0f, 128}, {-1.0f, 0}}) {
        PIQ_stop_all_sounds();
        PIQ_change_sound_volume_of_animation_player(p, 0, c.volume);
        PIQ_update_animation_player(p);
        PIQ_play_sound_from_animation_player(p, 0);
        EXPECT_EQ(volumes_playing(sound_), std::vector<int>{c.mixer}) << "volume " << c.volume;
    }
    // Off again: frames come and go silently.
    PIQ_stop_all_sounds();
    PIQ_turn_off_sound_of_animation_player(p, 0);
    for (int i = 0; i < 3; ++i) {
        PIQ_update_animation_player(p);
        PIQ_play_sound_from_animation_player(p, 0);
    }
    EXPECT_TRUE(volumes_playing(sound_).empty());
}

TEST_F(Animation, TwoPlayersOfOneAnimationHaveTheirOwnChannels)
{
    PIQ_Animation a = make({1, 1}, -1, 1, {true, true});
    PIQ_Animation_player loud = player(a), quiet = player(a);
    PIQ_turn_on_sound_of_animation_player(loud, 0);
    PIQ_turn_on_sound_of_animation_player(quiet, 0);
    PIQ_change_sound_volume_of_animation_player(quiet, 0, 0.25f);
    PIQ_play_sound_from_animation_player(loud, 0);
    PIQ_play_sound_from_animation_player(quiet, 0);
    auto volumes = volumes_playing(sound_);
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<int>{32, 128}));
    // Updating one player moves only that one.
    PIQ_update_animation_player(loud);
    PIQ_update_animation_player(loud);
    EXPECT_EQ(shown(loud), 1);
    EXPECT_EQ(shown(quiet), 0);
}

TEST_F(Animation, ChannelsOutOfRangeAndNullHandlesAreHarmless)
{
    PIQ_Animation silent = make({1, 1}, -1, 0);
    PIQ_Animation_player p = player(silent);
    for (int channel : {-1, 0, 1, 99}) {
        PIQ_turn_on_sound_of_animation_player(p, channel);
        PIQ_change_sound_volume_of_animation_player(p, channel, 1.0f);
        PIQ_play_sound_from_animation_player(p, channel);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);

    EXPECT_EQ(PIQ_create_animation_player(nullptr), nullptr);
    PIQ_free_animation(nullptr);
    PIQ_free_animation_player(nullptr);
    PIQ_play_animation_player(nullptr);
    PIQ_play_revert_animation_player(nullptr);
    PIQ_update_animation_player(nullptr);
    PIQ_draw_image_from_animation_player(nullptr, 0, 0, 0);
    PIQ_play_sound_from_animation_player(nullptr, 0);
    PIQ_turn_on_sound_of_animation_player(nullptr, 0);
    PIQ_turn_off_sound_of_animation_player(nullptr, 0);
    PIQ_change_sound_volume_of_animation_player(nullptr, 0, 0.5f);
    EXPECT_EQ(shown(nullptr), -1);
}

}  // namespace
