// beginner 9 - colors
// The 752 named colours of PIQ at once, as a chart of small cells. Click a
// cell: its name appears in a box in the top-left corner and on standard
// output. Click again to clear the box and pick another colour. The program
// never stops by itself: close the window to quit.
#include <piq.h>
#include <stdio.h>

int SDL_main(int argc, char** argv)
{
    // The library lists its named colours once, in the macro PIQ_COLOR_TABLE:
    // PIQ_COLOR_TABLE(X) writes X(NAME, red, green, blue) for every colour,
    // in table order, X being any macro we give it. With two macros of our
    // own we build our two arrays from that one list, without copying 752
    // lines by hand:
    //  - NAME_OF(SNOW, 255, 250, 250) gives "PIQ_COLOR_" "SNOW", that is the
    //    text "PIQ_COLOR_SNOW" (# turns a macro argument into a text, and
    //    two texts side by side make one);
    //  - COLOR_OF(SNOW, 255, 250, 250) gives PIQ_rgba(255, 250, 250, 255).
    // Entry i of couleur is thus the colour named by entry i of couleur_string.
#define NAME_OF(name, red, green, blue) "PIQ_COLOR_" #name,
#define COLOR_OF(name, red, green, blue) PIQ_rgba(red, green, blue, 255),
    const char* couleur_string[PIQ_COLOR_COUNT] = { PIQ_COLOR_TABLE(NAME_OF) };
    PIQ_Color couleur[PIQ_COLOR_COUNT] = { PIQ_COLOR_TABLE(COLOR_OF) };
#undef NAME_OF
#undef COLOR_OF

    int largeur = 640;
    int hauteur = 480;
    int nb_case_largeur = 27;  // cells in a row
    int largeur_case = 23;
    int hauteur_case = 17;
    int i;
    int posX, posY;
    int x, y;
    int integerX, integerY;
    int couleur_obtenu;

    PIQ_create_window("beginner - 9 - colors", "colors", largeur, hauteur);

    while (1) {
        // The bare chart: a black background, then the cells row by row.
        PIQ_draw_filled_rectangle(0, 0, largeur, hauteur, PIQ_rgba(0, 0, 0, 255));
        for (i = 0; i < PIQ_COLOR_COUNT; i++) {
            posX = largeur_case * (i % nb_case_largeur);
            posY = hauteur_case * (i / nb_case_largeur);
            PIQ_draw_filled_rectangle(posX, posY, largeur_case, hauteur_case, couleur[i]);
        }
        PIQ_actualise_window();

        // Which cell was clicked? Its column and row, then its index in the
        // table. A click right of the chart gives column 27, that is the
        // first cell of the next row; a click below the last cell gives an
        // index past the end of the table and is ignored.
        PIQ_wait_mouse(&x, &y);
        integerX = x / largeur_case;
        integerY = y / hauteur_case;
        couleur_obtenu = integerY * nb_case_largeur + integerX;

        if (couleur_obtenu >= 0 && couleur_obtenu < PIQ_COLOR_COUNT) {
            printf("Couleur : %s \n", couleur_string[couleur_obtenu]);
            PIQ_draw_adapted_text_box(0, 0, couleur_string[couleur_obtenu], 9,
                                      PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                                      PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);
        }
        PIQ_actualise_window();

        // This click only clears the box: the chart is drawn again above.
        PIQ_wait_mouse(&x, &y);
    }
}
