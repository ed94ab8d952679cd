// advanced 3 - music
// Plays a piece of music for twenty seconds while the program waits: the
// music runs in the library's audio machinery, starting again from its
// beginning whenever it ends, until it is stopped. No window is opened.
#include <stdio.h>
#include <stdlib.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Music music;

    if (PIQ_init_audio() != 0) {
        fprintf(stderr, "L'infrasctructure audio de la librairie PIQ ne s'est pas correctement initialisé.");
        exit(1);
    }

    music = PIQ_load_music("./data/musics/fugue.ogg");
    if (music == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/musics/fugue.ogg");
        exit(1);
    }

    // Full volume; -1: repeat it for as long as it is not stopped.
    PIQ_play_music(music, 1.0f, -1);

    PIQ_wait_seconds(20);

    // Stop the music before releasing it, and release it before the audio.
    PIQ_stop_music();
    PIQ_free_music(music);
    PIQ_free_audio();
    return 0;
}
