// beginner 8 - mouse keyboard timer
// The waits that end on the first of several kinds of input: key or time,
// click or time, key or click, and key or click or time. Each screen says how
// to get to the next one.
#include <piq.h>

void afficher_texte(const char* texte, int width, int height)
{
    int size_interline = 9;

    // The previous screen is erased.
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    // A black border on black: not seen.
    PIQ_draw_adapted_text_box(10, 10, texte, size_interline, PIQ_rgba(0, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT);
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    int temps_attente = 5;
    PIQ_Keyboard_button sym;
    PIQ_Keyboard_modifier mod;
    int unicode;
    int mouse_x, mouse_y;

    PIQ_create_window("beginner - 8 - mouse keyboard timer", "mouse keyboard timer", width, height);

    afficher_texte("Vous passerez à l'écran suivant en:\n"
                   "    - appuyant sur une touche du clavier\n"
                   "    - attendant quelques secondes.",
                   width, height);
    PIQ_wait_keyboard_or_seconds(&sym, &mod, &unicode, temps_attente);

    afficher_texte("Vous passerez à l'écran suivant en:\n"
                   "    - cliquant sur la souris\n"
                   "    - attendant quelques secondes.",
                   width, height);
    PIQ_wait_mouse_or_seconds(&mouse_x, &mouse_y, temps_attente);

    afficher_texte("Vous passerez à l'écran suivant en:\n"
                   "    - appuyant sur une touche du clavier\n"
                   "    - cliquant sur la souris.",
                   width, height);
    PIQ_wait_keyboard_or_mouse(&sym, &mod, &unicode, &mouse_x, &mouse_y);

    afficher_texte("Vous passerez à l'écran suivant en:\n"
                   "    - appuyant sur une touche du clavier\n"
                   "    - cliquant sur la souris\n"
                   "    - attendant quelques secondes.",
                   width, height);
    PIQ_wait_keyboard_or_mouse_or_seconds(&sym, &mod, &unicode, &mouse_x, &mouse_y, temps_attente);

    PIQ_free_window();
    return 0;
}
