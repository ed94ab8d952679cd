// medium 8 - full screen
// Window mode and full-screen mode, at two window sizes: four screens in
// turn, each waiting for a key. Every screen states the size and the mode
// as the library reports them at that moment.
#include <stdio.h>

#include <piq.h>

// Draws one whole screen for the present size and mode, and shows it.
void affichage()
{
    int width = PIQ_get_window_width();
    int height = PIQ_get_window_height();
    char message[100];

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(255, 255, 0, 255));
    PIQ_draw_rectangle(0, 0, width, height, PIQ_rgba(255, 0, 0, 255));

    // The lines stand around the middle height of the window.
    PIQ_draw_text(10, height / 2 - 70, "Différentes résolutions d'écran vont défiler.",
                  PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text(10, height / 2 - 50,
                  "Ces résolutions seront testées en mode plein écran et en mode fenêtre.",
                  PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text(10, height / 2 - 30, "Veuillez attendre la fin de la démonstration.",
                  PIQ_rgba(0, 0, 0, 255));

    snprintf(message, 100, "Résolution : %d X %d", width, height);
    PIQ_draw_text(10, height / 2, message, PIQ_rgba(0, 0, 0, 255));

    if (PIQ_is_full_screen()) {
        PIQ_draw_text(10, height / 2 + 20, "Mode : Plein écran", PIQ_rgba(0, 0, 0, 255));
    } else {
        PIQ_draw_text(10, height / 2 + 20, "Mode : fenêtre", PIQ_rgba(0, 0, 0, 255));
    }

    PIQ_draw_text(10, height / 2 + 50, "Appuyer sur une touche pour continuer.",
                  PIQ_rgba(255, 0, 0, 255));

    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    PIQ_create_window("medium - 8 - full screen", "full screen", 640, 480);

    // 1: a window of 640 x 480.
    affichage();
    PIQ_wait_keyboard(NULL, NULL, NULL);

    // 2: the same size in full screen.
    PIQ_enable_full_screen();
    affichage();
    PIQ_wait_keyboard(NULL, NULL, NULL);

    // 3: a smaller size, changed while still in full screen, then back to a
    // window.
    PIQ_change_window_size(550, 160);
    PIQ_disable_full_screen();
    affichage();
    PIQ_wait_keyboard(NULL, NULL, NULL);

    // 4: the smaller size in full screen.
    PIQ_enable_full_screen();
    affichage();
    PIQ_wait_keyboard(NULL, NULL, NULL);

    PIQ_free_window();
    return 0;
}
