// advanced 9 - animation
// Builds an animation by hand from a sprite sheet: four poses cut out of one
// image, a step sound on two of them. A creature walks back and forth at 24
// frames per second, the animation played forwards when it goes right and
// in reverse when it goes left. Escape ends it.
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    const char* file_path_of_creature = "./data/images/creature.png";
    PIQ_Image creature;
    const char* file_path_of_sound = "./data/musics/walk.ogg";
    PIQ_Sound sound;
    PIQ_Animation animation;
    int nb_frames = 6;
    int nb_layers = 1;
    int nb_channels = 1;
    int w = 79;
    int h = 79;
    PIQ_Image images[4];
    int layer = 0;
    PIQ_Animation_player animation_player;
    int avance;
    int pas;
    PIQ_Keyboard_button touche;

    PIQ_init_audio();
    PIQ_create_window("advanced - 9 animation", "animation", width, height);

    creature = PIQ_load_image(file_path_of_creature);
    if (creature == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", file_path_of_creature);
        exit(1);
    }
    sound = PIQ_load_sound(file_path_of_sound);
    if (sound == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", file_path_of_sound);
        exit(1);
    }

    // The four poses of the sheet, 80 pixels apart.
    images[0] = PIQ_copy_partial_image(creature, 0, 0, w, h);
    images[1] = PIQ_copy_partial_image(creature, 80, 0, w, h);
    images[2] = PIQ_copy_partial_image(creature, 160, 0, w, h);
    images[3] = PIQ_copy_partial_image(creature, 240, 0, w, h);

    // Room for 6 frames; the player goes round the 4 that are added. Each
    // frame has one image (one layer) and one sound or none (one channel),
    // and stays on screen for 4 updates.
    animation = PIQ_create_animation(nb_frames, nb_layers, nb_channels);
    PIQ_add_frame_in_animation(&images[0], &sound, 4, animation);
    PIQ_add_frame_in_animation(&images[1], NULL, 4, animation);
    PIQ_add_frame_in_animation(&images[2], &sound, 4, animation);
    PIQ_add_frame_in_animation(&images[3], NULL, 4, animation);

    animation_player = PIQ_create_animation_player(animation);
    PIQ_play_animation_player(animation_player);
    PIQ_turn_on_sound_of_animation_player(animation_player, 0);
    PIQ_change_sound_volume_of_animation_player(animation_player, 0, 0.2f);

    PIQ_change_frame_rate(24);

    avance = 0;
    pas = 4;
    touche = PIQ_KEYBOARD_UNKNOWN;
    while (1) {
        // One event at most per turn; none pending: go on at once.
        if (PIQ_get_event(&touche, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) != PIQ_NONE
            && touche == PIQ_KEYBOARD_ESCAPE) {
            break;
        }

        PIQ_update_animation_player(animation_player);

        // Brown on the left, yellow on the right.
        PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(165, 42, 42, 255));
        PIQ_draw_filled_rectangle(width / 2, 0, width / 2, height, PIQ_rgba(255, 255, 0, 255));

        // Walk, and turn back at the edges of the window.
        avance = avance + pas;
        if (avance > width - w) {
            PIQ_play_revert_animation_player(animation_player);
            pas = -pas;
        } else if (avance < 0) {
            PIQ_play_animation_player(animation_player);
            pas = -pas;
        }

        int position_y = 20;
        PIQ_draw_image_from_animation_player(animation_player, layer, avance, position_y);
        PIQ_actualise_window();

        // The step sound, once each time a pose that carries it comes up.
        PIQ_play_sound_from_animation_player(animation_player, 0);

        PIQ_delay_according_to_frame_rate();
    }

    // The player before the animation, the animation before the images and
    // the sound its frames refer to.
    PIQ_free_animation_player(animation_player);
    PIQ_free_animation(animation);
    PIQ_free_image(images[0]);
    PIQ_free_image(images[1]);
    PIQ_free_image(images[2]);
    PIQ_free_image(images[3]);
    PIQ_free_image(creature);
    PIQ_free_sound(sound);
    PIQ_free_window();
    PIQ_free_audio();
    return 0;
}
