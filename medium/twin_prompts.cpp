// medium 3 - input box events
// Two input boxes used at the same time through the event queue: type in
// either box and validate with Return; the last text validated in each box
// is shown under it. Validating "quit" in the right-hand box ends the program.
#include <piq.h>
#include <stdlib.h>
#include <string.h>

// Redraws the whole window with the two texts, and shows it.
void affichage(int width, int height, char* texte1, char* texte2)
{
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_adapted_text_box(10, 10,
                              "Voici un programme qui permet de gérer deux zones de texte simultanément.\n"
                              "Pour quitter, il suffit d'écrire \"quit\" dans la zone de texte de droite.",
                              9, PIQ_rgba(0, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);
    PIQ_draw_text(10, 150, texte1, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_text(220, 150, texte2, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_all_input_boxes();
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 460;
    char* texte;
    PIQ_Input_box input_box;
    PIQ_Input_box input_box_1;
    PIQ_Input_box input_box_2;
    char* texte1;
    char* texte2;
    PIQ_Event event;

    PIQ_create_window("medium - 3 - input box events", "input box events", width, height);

    // texte1 and texte2 always hold a block that we free: at first an empty
    // text of our own (one byte, the terminating zero), later the texts that
    // the event queue hands over. Should memory run out, a text stays null,
    // which the library draws as an empty text.
    input_box_1 = PIQ_create_input_box(10, 100, 200, 30, PIQ_rgba(0, 255, 0, 255),
                                       PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                                       "Saisie 1 : ");
    texte1 = (char*) malloc(1);
    if (texte1 != NULL) {
        texte1[0] = '\0';
    }
    input_box_2 = PIQ_create_input_box(220, 100, 200, 30, PIQ_rgba(0, 255, 0, 255),
                                       PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                                       "Saisie 2 : ");
    texte2 = (char*) malloc(1);
    if (texte2 != NULL) {
        texte2[0] = '\0';
    }
    affichage(width, height, texte1, texte2);

    while (1) {
        // Returns at once: PIQ_NONE when no event is waiting. We only want
        // the text validated and its box: the other addresses are null.
        event = PIQ_get_event(NULL, NULL, NULL, &texte, &input_box, NULL, NULL, NULL, NULL);

        // The text now belongs to us: it replaces (and frees) the previous
        // text of its box.
        if (event == PIQ_INPUT_BOX) {
            if (input_box == input_box_1) {
                free(texte1);
                texte1 = texte;
            }
            if (input_box == input_box_2) {
                free(texte2);
                texte2 = texte;
            }
        }

        affichage(width, height, texte1, texte2);

        // Exactly "quit", in the right-hand box.
        if (texte2 != NULL && strcmp(texte2, "quit") == 0) {
            break;
        }
    }

    free(texte1);
    free(texte2);
    PIQ_free_input_box(input_box_1);
    PIQ_free_input_box(input_box_2);
    PIQ_free_window();
    return 0;
}
