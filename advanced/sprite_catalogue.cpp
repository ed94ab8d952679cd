// advanced 11 - animation book
// Plays two animations read from an animation book (an XML file naming the
// images and sounds of every frame) instead of building them by hand. Their
// sounds are heard while the m key is held down. Escape ends it.
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Keyboard_button touche;
    int width = 640;
    int height = 480;
    int x_walk = 0;
    int y = 0;
    int x_run = 100;
    const char* book_file_path = "./data/configuration_files/animation_book.xml";
    PIQ_Animation_book book;
    PIQ_Animation walk_animation;
    PIQ_Animation run_animation;
    PIQ_Animation_player walk_animation_player;
    PIQ_Animation_player run_animation_player;
    int sound;

    touche = PIQ_KEYBOARD_UNKNOWN;
    PIQ_init_audio();
    PIQ_create_window("advanced - 9 animation", "animation", width, height);

    // The book loads the images and sounds it names, and owns them.
    book = PIQ_load_animation_book(book_file_path, "./data/images", "./data/musics");
    if (book == NULL) {
        fprintf(stderr, "Failed to load the file %s\n", book_file_path);
        exit(1);
    }

    walk_animation = PIQ_get_animation_from_name(book, "walk");
    run_animation = PIQ_get_animation_from_name(book, "run");
    if (walk_animation == NULL || run_animation == NULL) {
        fprintf(stderr, "The file %s has no animation named %s\n", book_file_path,
                walk_animation == NULL ? "walk" : "run");
        exit(1);
    }

    walk_animation_player = PIQ_create_animation_player(walk_animation);
    run_animation_player = PIQ_create_animation_player(run_animation);

    PIQ_play_animation_player(walk_animation_player);
    PIQ_turn_off_sound_of_animation_player(walk_animation_player, 0);
    PIQ_change_sound_volume_of_animation_player(walk_animation_player, 0, 0.2f);
    PIQ_play_animation_player(run_animation_player);
    PIQ_turn_off_sound_of_animation_player(run_animation_player, 0);
    PIQ_change_sound_volume_of_animation_player(run_animation_player, 0, 0.2f);

    PIQ_change_frame_rate(24);
    sound = 0;

    while (1) {
        // A press and a release of m are both key events with touche = m.
        if (PIQ_get_event(&touche, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) != PIQ_NONE
            && touche == PIQ_KEYBOARD_ESCAPE) {
            break;
        }

        PIQ_update_animation_player(run_animation_player);
        PIQ_update_animation_player(walk_animation_player);

        PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(255, 255, 0, 255));
        PIQ_draw_text(20, 150, "Laissez la touche m appuyee pour entendre le son des animations.",
                      PIQ_rgba(0, 0, 0, 255));
        // The walk is drawn last, on top where the two overlap.
        PIQ_draw_image_from_animation_player(run_animation_player, 0, x_run, y);
        PIQ_draw_image_from_animation_player(walk_animation_player, 0, x_walk, y);
        PIQ_actualise_window();

        PIQ_play_sound_from_animation_player(run_animation_player, 0);
        PIQ_play_sound_from_animation_player(walk_animation_player, 0);

        // Each m event switches the sounds of both animations.
        if (touche == PIQ_KEYBOARD_m) {
            if (sound == 1) {
                PIQ_turn_off_sound_of_animation_player(walk_animation_player, 0);
                PIQ_turn_off_sound_of_animation_player(run_animation_player, 0);
                sound = 0;
            } else {
                PIQ_turn_on_sound_of_animation_player(walk_animation_player, 0);
                PIQ_turn_on_sound_of_animation_player(run_animation_player, 0);
                sound = 1;
            }
            touche = PIQ_KEYBOARD_UNKNOWN;
        }

        PIQ_delay_according_to_frame_rate();
    }

    PIQ_stop_all_sounds();
    PIQ_free_animation_player(walk_animation_player);
    PIQ_free_animation_player(run_animation_player);
    // The book releases its animations, images and sounds.
    PIQ_free_animation_book(book);
    PIQ_free_window();
    PIQ_free_audio();
    return 0;
}
