// medium 4 - events
// Every kind of event in one window: key presses, mouse motions and mouse
// clicks are counted, the pointer's coordinates are written where it is,
// and two input boxes show their last validated texts under them. While an
// input box has been clicked, keyboard and mouse events go to the box and no
// longer reach the program. Close the window to quit.
#include <piq.h>
#include <stdio.h>
#include <stdlib.h>

// Redraws the whole window from these values, and shows it.
void affichage(int nb_touche, int nb_mouse_click, int nb_mouse_motion, int x, int y,
               PIQ_Mouse_button mouse_button, char* texte1, char* texte2, int width, int height)
{
    char message[100];
    int taille_interlinge = 5;

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_all_input_boxes();
    PIQ_draw_adapted_text_box(10, 160,
                              "Lorsque vous cliquez sur une boîte de saisie,\n"
                              "les évènements concernant le clavier et la souris\n"
                              "ne sont plus transmis à l'utilisateur.",
                              taille_interlinge, PIQ_rgba(255, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT);

    snprintf(message, 100, "Nombre de fois que l'on a appuyé sur une touche : %i", nb_touche);
    PIQ_draw_text(10, 40, message, PIQ_rgba(0, 255, 0, 255));
    snprintf(message, 100, "Nombre de fois que la souris a bougé : %i", nb_mouse_motion);
    PIQ_draw_text(10, 60, message, PIQ_rgba(0, 255, 0, 255));
    snprintf(message, 100, "Nombre de click de souris : %i", nb_mouse_click);
    PIQ_draw_text(10, 80, message, PIQ_rgba(0, 255, 0, 255));

    // Where the pointer was last reported; drawn over what is there.
    snprintf(message, 100, "(%d,%d)", x, y);
    PIQ_draw_text(x, y, message, PIQ_rgba(0, 255, 0, 255));

    PIQ_draw_text(10, 140, texte1, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_text(220, 140, texte2, PIQ_rgba(0, 255, 0, 255));
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 460;
    // -1: nothing reported yet.
    PIQ_Keyboard_button sym = (PIQ_Keyboard_button) -1;
    PIQ_Keyboard_modifier mod = (PIQ_Keyboard_modifier) -1;
    PIQ_Button_state state = (PIQ_Button_state) -1;
    PIQ_Mouse_button mouse_button = (PIQ_Mouse_button) -1;
    int x = 0;
    int y = 0;
    char* texte = NULL;
    PIQ_Input_box input_box = NULL;
    PIQ_Input_box input_box_1;
    PIQ_Input_box input_box_2;
    char* texte1;
    char* texte2;
    PIQ_Event event;
    int nb_touche;
    int nb_mouse_click;
    int nb_mouse_motion;
    int quit = 0;

    PIQ_create_window("medium - 4 events", "4 events", width, height);

    // texte1 and texte2 always hold a block that we may free: at first an
    // empty text of our own (one byte, the terminating zero), later the texts
    // that the event queue hands over. Should memory run out, a text stays
    // null, which the library draws as an empty text.
    input_box_1 = PIQ_create_input_box(10, 100, 200, 30, PIQ_rgba(0, 0, 255, 255),
                                       PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                                       " Saisie 1 : ");
    texte1 = (char*) malloc(1);
    if (texte1 != NULL) {
        texte1[0] = '\0';
    }
    input_box_2 = PIQ_create_input_box(220, 100, 200, 30, PIQ_rgba(0, 0, 255, 255),
                                       PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                                       " Saisie 2 : ");
    texte2 = (char*) malloc(1);
    if (texte2 != NULL) {
        texte2[0] = '\0';
    }

    nb_touche = 0;
    nb_mouse_click = 0;
    nb_mouse_motion = 0;
    affichage(nb_touche, nb_mouse_click, nb_mouse_motion, x, y, mouse_button, texte1, texte2,
              width, height);

    while (quit == 0) {
        // Returns at once: PIQ_NONE when no event is waiting. Each kind of
        // event writes only the values that belong to it.
        event = PIQ_get_event(&sym, &mod, NULL, &texte, &input_box, &x, &y, &mouse_button,
                              &state);

        switch (event) {
        case PIQ_NONE:
            break;
        case PIQ_KEY:
            // Releases are not counted.
            if (state == PIQ_PRESSED) {
                nb_touche = nb_touche + 1;
            }
            break;
        case PIQ_INPUT_BOX:
            // The text now belongs to us: it replaces (and frees) the
            // previous text of its box.
            if (input_box == input_box_1) {
                free(texte1);
                texte1 = texte;
            }
            if (input_box == input_box_2) {
                free(texte2);
                texte2 = texte;
            }
            break;
        case PIQ_MOUSE_BUTTON:
            // Whatever the button; releases are not counted.
            if (state == PIQ_PRESSED) {
                nb_mouse_click = nb_mouse_click + 1;
            }
            break;
        case PIQ_MOUSE_MOTION:
            nb_mouse_motion = nb_mouse_motion + 1;
            break;
        default:
            fprintf(stderr, "Erreur : la valeur de l'évènement récupéré est impossible.");
            quit = 1;
            break;
        }

        // Redrawn after every query, even when no event came.
        affichage(nb_touche, nb_mouse_click, nb_mouse_motion, x, y, mouse_button, texte1, texte2,
                  width, height);
    }

    // The input boxes and the two texts are left to the end of the process.
    PIQ_free_window();
    return 0;
}
