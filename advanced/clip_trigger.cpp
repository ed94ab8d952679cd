// advanced 4 - sound
// Plays a short sound on every key press. The audio is checked at start: a
// program that cannot make sound says so and stops. Escape ends it.
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Keyboard_button touche;
    PIQ_Sound sound;

    PIQ_create_window("advanced - 4 - sound", "sound", 640, 480);

    if (PIQ_init_audio() != 0) {
        fprintf(stderr, "L'infrasctructure audio de la librairie PIQ ne s'est pas correctement initialisé.");
        exit(1);
    }

    sound = PIQ_load_sound("./data/musics/gallop.ogg");
    if (sound == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/musics/gallop.ogg");
        exit(1);
    }

    PIQ_draw_text(10, 100, "Appuyer sur une touche pour faire jouer du son.", PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_text(10, 160, "Pour quitter, appuyer sur la touche echap.", PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();

    // Every key plays the sound, Escape too: the test comes before the wait.
    touche = PIQ_KEYBOARD_UNKNOWN;
    while (touche != PIQ_KEYBOARD_ESCAPE) {
        PIQ_wait_keyboard(&touche, NULL, NULL);
        PIQ_play_sound(sound, 1.0f);
    }

    PIQ_stop_all_sounds();
    PIQ_free_sound(sound);
    PIQ_free_audio();
    PIQ_free_window();
    return 0;
}
