// medium 5 - exit
// Keeping control when the user closes the window: a function registered
// with PIQ_execute_at_exit is called instead of ending the program. Here it
// raises a flag; the program then says goodbye in the same window, waits
// two seconds and ends normally.
#include <piq.h>
#include <stdio.h>

// Called by the library, once, when the user closes the window. data is
// the address that we gave to PIQ_execute_at_exit: that of arret.
void exit_function(void* data)
{
    int* arret = (int*) data;
    *arret = 1;
}

// Redraws the whole window with the time waited so far, and shows it.
void affichage(int width, int height)
{
    int elapsed_time;
    int message_size = 100;
    char message[100];

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_adapted_text_box(10, 100,
                              "Ce programme ne s'arête pas.\n"
                              "Toutefois, vous pouvez fermer le programme en fermant simplement la fenêtre.\n"
                              " A ce moment là il est possible,\n"
                              " à l'aide d'une fonction de rappel,\n"
                              " d'exécuter un dernier code.",
                              9, PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);

    // Milliseconds since the start, in whole seconds.
    elapsed_time = PIQ_get_time() / 1000;
    snprintf(message, message_size,
             "Ca fait %d secondes que j'attends que vous quittiez ce programme.", elapsed_time);
    PIQ_draw_text(10, 400, message, PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int arret = 0;
    int width = 640;
    int height = 480;

    // Registered before the window exists; from now on closing the window
    // calls exit_function(&arret) during one of the library's calls below.
    PIQ_execute_at_exit(exit_function, &arret);
    PIQ_create_window("medium - 5 - exit", "exit", width, height);

    while (arret == 0) {
        affichage(width, height);
    }

    // The window is still there: say goodbye over the last picture.
    PIQ_draw_adapted_text_box(200, 300, "Au revoir et à bientôt!", 9, PIQ_rgba(255, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);
    PIQ_actualise_window();
    PIQ_wait_seconds(2);

    PIQ_free_window();
    return 0;
}
