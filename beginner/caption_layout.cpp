// beginner 4 - texts and boxes
// The three ways of putting text on screen: one plain line, a box that
// adapts to its lines (centred, then left-justified), and a box of fixed
// size, larger than its text, with the lines centred in it.
#include <piq.h>

int SDL_main(int argc, char** argv)
{
    // Space in pixels between two lines of a box.
    int taille_interlinge = 9;

    PIQ_create_window("beginner - 4 - texts and boxes", "texts and boxes", 640, 480);

    // One line: PIQ_draw_text takes no line breaks.
    PIQ_draw_text(10, 10,
                  "Simple texte. Avec draw_text() vous ne devez pas utiliser de retour à la ligne.",
                  PIQ_rgba(255, 0, 255, 255));

    // Colours of a box: border, text, background, in this order.
    PIQ_draw_adapted_text_box(10, 50,
                              "Exemple de boîte dont le contour\ns'adapte\nà la taille du texte.",
                              taille_interlinge, PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);

    PIQ_draw_adapted_text_box(10, 150,
                              "Même chose,\nmais le texte\nest justifié à gauche\nde la fenêtre.",
                              taille_interlinge, PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT);

    // A box of exactly 600 x 150 pixels, whatever its text needs.
    PIQ_draw_text_box(10, 280, 600, 150,
                      "Cette fois-ci,\nla taille de la boîte ne correspond pas à l'espace couvert par le "
                      "texte.\nLa boîte est ici plus grande.",
                      taille_interlinge, PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                      PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT, PIQ_HORIZONTAL_CENTER,
                      PIQ_VERTICAL_CENTER);

    PIQ_actualise_window();
    PIQ_wait_seconds(15);

    PIQ_free_window();
    return 0;
}
