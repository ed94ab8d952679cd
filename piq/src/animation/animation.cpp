// Animations (frames of images and sounds) and their players.
#include "animation/animation.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "audio/audio.hpp"
#include "core/core.hpp"
#include "image/image.hpp"
#include "core/handles.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "window/window.hpp"

// Builds animations frame by frame and plays them through players that each keep their own
// position, so several players can share one animation. An animation holds the images and sounds
// its frames use, and a player holds its animation, until they are freed. Control runs per tick:
// the update call moves the player to another frame once the delay is used up and marks the new
// frame's sounds as due, then the draw and sound calls read whichever frame is current. The entry
// points check their handles and indexes before touching anything behind them, and refusals leave
// the objects as they were.
struct PIQ_Animation_player_t {
    PIQ_Animation animation = nullptr;  // not owned
    int frame = 0;                      // index of the current frame
    int elapsed = 0;                    // updates since it became current
    bool reverse = false;
    // Per channel: whether its sounds are played, at what volume, and
    // whether the current frame's sound is still to be played (set when a
    // frame becomes current, cleared by the first play request).
    std::vector<bool> on;
    std::vector<float> volume;
    std::vector<bool> pending;
};

namespace {

// Gives null when there is no frame to show, as for a player made on an animation that has no
// frames yet. The result points into the animation's frame vector, so use it at once: adding a
// frame may move the vector's storage.
const piq::Frame* current_frame(const PIQ_Animation_player_t* player)
{
    if (!player || !player->animation) return nullptr;
    const auto& frames = player->animation->frames;
    if (player->frame < 0 || player->frame >= static_cast<int>(frames.size())) return nullptr;
    return &frames[static_cast<std::size_t>(player->frame)];
}

using piq::handles::Kind;

// A live player, and one of its animation's channels.
bool player_channel(PIQ_Animation_player player, int channel, const char* function, const char* consequence)
{
    // The order matters: the channel count is read from the player, so the handle has to pass
    // first. The three channel vectors get the same size at creation, so an index accepted against
    // one fits the others.
    return piq::handles::usable(Kind::animation_player, player, function, consequence) &&
           piq::misuse::need_index(function, "channel", channel, static_cast<int>(player->on.size()), consequence);
}

// The images or sounds of a new frame: each live (null is none), or the
// frame is refused.
template <class Handle>
bool all_usable(Kind kind, const Handle* handles, int count, const char* function)
{
    // A null array runs no iteration and is accepted: the caller gave no images or no sounds.
    // Otherwise the array must have at least count entries, which cannot be checked here.
    for (int i = 0; handles && i < count; ++i)
        if (handles[i] && !piq::handles::usable(kind, handles[i], function, "it returned -1")) return false;
    return true;
}

// The animation holds each image and sound of its frames once.
void hold_once(PIQ_Animation animation, const void* handle)
{
    // A null entry means an empty layer or a silent channel, so there is nothing to hold. An image
    // used by ten frames is held once, which matches the single let_go per entry when the
    // animation is freed.
    if (!handle || std::find(animation->held.begin(), animation->held.end(), handle) != animation->held.end())
        return;
    piq::handles::hold(handle);
    animation->held.push_back(handle);
}

}  // namespace

extern "C" {

PIQ_Animation PIQ_create_animation(int nb_frames, int nb_layers, int nb_channels)
{
    return piq::guarded("PIQ_create_animation", nullptr, [&]() -> PIQ_Animation {
        // Zero channels is allowed and gives an animation without sound, while at least one layer
        // is required.
        if (nb_frames < 1 || nb_layers < 1 || nb_channels < 0) {
            piq::set_error("PIQ_create_animation: it needs at least one frame and one layer, and no "
                           "negative number of channels");
            return nullptr;
        }
        if (nb_layers > piq::max_layers || nb_channels > piq::max_channels) {
            piq::set_error("PIQ_create_animation: at most " + std::to_string(piq::max_layers) + " layers and " +
                           std::to_string(piq::max_channels) + " channels");
            return nullptr;
        }
        // The unique_ptr owns the animation until release, so an exception while room is reserved
        // does not leak it.
        auto animation = std::make_unique<PIQ_Animation_t>();
        animation->capacity = nb_frames;
        animation->layers = nb_layers;
        animation->channels = nb_channels;
        // Room made for the first frames only: a large count costs nothing
        // until its frames are added.
        animation->frames.reserve(static_cast<std::size_t>(std::min(nb_frames, 256)));
        return piq::handles::given(Kind::animation, animation.release());
    });
}

// Copies the handles, not the images or sounds, into a new last frame. The arrays must have one
// entry per layer and one per channel; either may be null as a whole, or have null entries.
// Players already on this animation see the new frame, as they read its vector afresh at each
// call.
int PIQ_add_frame_in_animation(PIQ_Image* images, PIQ_Sound* sounds, int delay,
                               PIQ_Animation animation)
{
    return piq::guarded("PIQ_add_frame_in_animation", -1, [&]() -> int {
        if (!piq::handles::usable(Kind::animation, animation, "PIQ_add_frame_in_animation", "it returned -1")) return -1;
        // The frames already added are compared with the count announced at creation. An animation
        // from a book arrives with its capacity equal to its number of frames, so it takes no
        // more.
        if (static_cast<int>(animation->frames.size()) >= animation->capacity) {
            piq::set_error("PIQ_add_frame_in_animation: the animation is full");
            return -1;
        }
        if (delay < 1) {
            piq::set_error("PIQ_add_frame_in_animation: a frame's delay is at least 1");
            return -1;
        }
        // Every handle is checked before the frame is built or anything is held, so a bad last
        // sound leaves the animation without a half-added frame.
        if (!all_usable(Kind::image, images, animation->layers, "PIQ_add_frame_in_animation") ||
            !all_usable(Kind::sound, sounds, animation->channels, "PIQ_add_frame_in_animation"))
            return -1;
        piq::Frame frame;
        frame.delay = delay;
        // Each frame gets one slot per layer and channel even when the arrays are null, so players
        // can index the slots directly.
        frame.images.assign(static_cast<std::size_t>(animation->layers), nullptr);
        frame.sounds.assign(static_cast<std::size_t>(animation->channels), nullptr);
        for (int i = 0; images && i < animation->layers; ++i) frame.images[static_cast<std::size_t>(i)] = images[i];
        for (int i = 0; sounds && i < animation->channels; ++i) frame.sounds[static_cast<std::size_t>(i)] = sounds[i];
        for (PIQ_Image image : frame.images) hold_once(animation, image);
        for (PIQ_Sound sound : frame.sounds) hold_once(animation, sound);
        animation->frames.push_back(std::move(frame));
        return 0;
    });
}

// Frees the animation and lets go of the images and sounds it held; these are not freed here and
// remain the program's.
void PIQ_free_animation(PIQ_Animation animation)
{
    piq::guarded("PIQ_free_animation", [&] {
        if (!piq::handles::usable(Kind::animation, animation, "PIQ_free_animation", "nothing was freed")) return;
        if (animation->owned_by_book) {
            piq::misuse::report(piq::misuse::Kind::ignored_argument, "PIQ_free_animation",
                                "PIQ_free_animation was given an animation of an animation book: nothing was freed. "
                                "PIQ_free_animation_book frees it with its book.");
            return;
        }
        // Nothing is let go unless the removal succeeds: after a refusal the animation is still in
        // use and must keep its images and sounds held.
        if (!piq::handles::remove(Kind::animation, animation, "PIQ_free_animation")) return;
        for (const void* handle : animation->held) piq::handles::let_go(handle);
        delete animation;
    });
}

// The player starts on frame 0, playing forward, and refers to the animation instead of copying
// it. The animation may still be empty: updates then do nothing until a frame is added.
PIQ_Animation_player PIQ_create_animation_player(PIQ_Animation animation)
{
    return piq::guarded("PIQ_create_animation_player", nullptr, [&]() -> PIQ_Animation_player {
        if (animation && !piq::handles::usable(Kind::animation, animation, "PIQ_create_animation_player", "it returned NULL")) return nullptr;
        if (!animation) {
            piq::set_error("PIQ_create_animation_player: no animation given");
            return nullptr;
        }
        auto player = std::make_unique<PIQ_Animation_player_t>();
        player->animation = animation;
        const auto channels = static_cast<std::size_t>(animation->channels);
        // Channels start turned off, so a new player is silent until the program turns them on;
        // the volume is already at 1.
        player->on.assign(channels, false);
        player->volume.assign(channels, 1.0f);
        // The first frame is current from the start: its sound is due.
        player->pending.assign(channels, true);
        // This hold is what PIQ_free_animation_book counts to find players still using its
        // animations. PIQ_free_animation_player gives it back.
        piq::handles::hold(animation);
        return piq::handles::given(Kind::animation_player, player.release());
    });
}

void PIQ_free_animation_player(PIQ_Animation_player player)
{
    piq::guarded("PIQ_free_animation_player", [&] {
        if (!piq::handles::remove(Kind::animation_player, player, "PIQ_free_animation_player")) return;
        // The animation is reached through the player, so it is let go before the player is
        // deleted.
        piq::handles::let_go(player->animation);
        delete player;
    });
}

// Sets the direction only. The current frame and its elapsed count stay, so a player can be turned
// round halfway through a frame.
void PIQ_play_animation_player(PIQ_Animation_player player)
{
    piq::guarded("PIQ_play_animation_player", [&] {
        if (piq::handles::usable(Kind::animation_player, player, "PIQ_play_animation_player", "nothing was done")) player->reverse = false;
    });
}

void PIQ_play_revert_animation_player(PIQ_Animation_player player)
{
    piq::guarded("PIQ_play_revert_animation_player", [&] {
        if (piq::handles::usable(Kind::animation_player, player, "PIQ_play_revert_animation_player", "nothing was done")) player->reverse = true;
    });
}

// Counts one tick and changes frame when the delay is used up. Call it once per tick of the
// program's loop, since delays are counted in these calls and not in time.
void PIQ_update_animation_player(PIQ_Animation_player player)
{
    piq::guarded("PIQ_update_animation_player", [&] {
        if (!piq::handles::usable(Kind::animation_player, player, "PIQ_update_animation_player", "nothing was done") || !player->animation)
            return;
        const int count = static_cast<int>(player->animation->frames.size());
        if (count == 0) return;
        const piq::Frame* frame = current_frame(player);
        ++player->elapsed;
        // With a delay of 3, the first frame stays through updates 1, 2 and 3; the fourth brings
        // elapsed to 4 and moves on.
        if (frame && player->elapsed <= frame->delay) return;
        // Adding count before subtracting keeps the index from going negative, as % would keep the
        // sign. With 4 frames, reverse from 0 gives 3 % 4 = 3, and forward from 3 gives 4 % 4 = 0,
        // so playback loops both ways.
        player->frame = player->reverse ? (player->frame + count - 1) % count : (player->frame + 1) % count;
        // The update that changes the frame counts as the new frame's first, hence 1 and not 0;
        // from 0, later frames would last one update too long.
        player->elapsed = 1;
        // Also done when a single frame wraps onto itself, so its sound is due again after each
        // delay.
        player->pending.assign(player->pending.size(), true);
    });
}

void PIQ_draw_image_from_animation_player(PIQ_Animation_player player, int layer, int x, int y)
{
    piq::guarded("PIQ_draw_image_from_animation_player", [&] {
        if (!piq::window::drawing("PIQ_draw_image_from_animation_player") ||
            !piq::handles::usable(Kind::animation_player, player, "PIQ_draw_image_from_animation_player", "nothing was drawn") ||
            !piq::misuse::need_index("PIQ_draw_image_from_animation_player", "layer", layer, player->animation->layers, "nothing was drawn"))
            return;
        const piq::Frame* frame = current_frame(player);
        if (!frame || layer < 0 || layer >= static_cast<int>(frame->images.size())) return;
        piq::image::draw(frame->images[static_cast<std::size_t>(layer)], x, y);
    });
}

// May be called on every turn of the loop: the sound starts at the first request after its frame
// became current, and later requests do nothing until the next frame change.
void PIQ_play_sound_from_animation_player(PIQ_Animation_player player, int channel)
{
    piq::guarded("PIQ_play_sound_from_animation_player", [&] {
        if (!player_channel(player, channel, "PIQ_play_sound_from_animation_player", "nothing was played")) return;
        const auto c = static_cast<std::size_t>(channel);
        if (!player->pending[c]) return;
        // Cleared before the channel is checked, so a request made while the channel is off uses
        // up this frame's sound. Turning the channel on afterwards is heard from the next frame
        // on.
        player->pending[c] = false;
        const piq::Frame* frame = current_frame(player);
        if (!frame || !player->on[c]) return;
        piq::audio::play(frame->sounds[c], player->volume[c]);
    });
}

void PIQ_turn_on_sound_of_animation_player(PIQ_Animation_player player, int channel)
{
    piq::guarded("PIQ_turn_on_sound_of_animation_player", [&] {
        if (player_channel(player, channel, "PIQ_turn_on_sound_of_animation_player", "nothing was done")) player->on[static_cast<std::size_t>(channel)] = true;
    });
}

void PIQ_turn_off_sound_of_animation_player(PIQ_Animation_player player, int channel)
{
    piq::guarded("PIQ_turn_off_sound_of_animation_player", [&] {
        if (player_channel(player, channel, "PIQ_turn_off_sound_of_animation_player", "nothing was done")) player->on[static_cast<std::size_t>(channel)] = false;
    });
}

// The volume is stored for later requests on this channel and does not turn the channel on.
void PIQ_change_sound_volume_of_animation_player(PIQ_Animation_player player, int channel,
                                                 float volume)
{
    piq::guarded("PIQ_change_sound_volume_of_animation_player", [&] {
        if (player_channel(player, channel, "PIQ_change_sound_volume_of_animation_player", "nothing was done"))
            player->volume[static_cast<std::size_t>(channel)] = volume;
    });
}

}  // extern "C"
