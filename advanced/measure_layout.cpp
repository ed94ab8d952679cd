// advanced 1 - measured text boxes
// Measures a line of text and an adapted text box before drawing them, so as
// to centre each one in the window, then marks the measured rectangle with
// dimension ticks at its corners: the ticks show that measure and drawing agree.
#include <piq.h>

// Draws the eight ticks that extend the edges of the rectangle whose
// top-left pixel is (O, N) (west, north) and whose size is width x height.
void print_cote(int O, int N, int width, int height, PIQ_Color color)
{
    int espace = 3;     // gap between the rectangle and each tick
    int sizeLine = 10;  // length of a tick beyond that gap
    int S = N + height - 1;  // bottom row (south)
    int E = O + width - 1;   // right column (east)

    // Vertical ticks, above and below the corners.
    PIQ_draw_line(O, N - espace, O, N - espace - sizeLine, color);
    PIQ_draw_line(E, N - espace, E, N - espace - sizeLine, color);
    PIQ_draw_line(O, S + espace, O, S + espace + sizeLine, color);
    PIQ_draw_line(E, S + espace, E, S + espace + sizeLine, color);
    // Horizontal ticks, left and right of the corners.
    PIQ_draw_line(O - espace, N, O - espace - sizeLine, N, color);
    PIQ_draw_line(O - espace, S, O - espace - sizeLine, S, color);
    PIQ_draw_line(E + espace, N, E + espace + sizeLine, N, color);
    PIQ_draw_line(E + espace, S, E + espace + sizeLine, S, color);
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    const char* text = "Voici une boite de texte, centré par rapport à la fenetre.";
    int width_text, height_text;
    int positionX, positionY;
    const char* text_box =
        "Voici une boîte de texte.\nCette Boîte de texte est elle aussi centré horizontalement dans la fenetre.";
    int width_box, height_box;
    int size_interligne = 9;
    int positionBoxX, positionBoxY;

    PIQ_create_window("advanced - 1 - texts and boxes", "texts and boxes", width, height);

    // One line: measured, centred, drawn, marked.
    PIQ_get_size_of_text(text, &width_text, &height_text);
    positionX = (width - width_text) / 2;
    positionY = 100;
    PIQ_draw_text(positionX, positionY, text, PIQ_rgba(0, 255, 0, 255));
    print_cote(positionX, positionY, width_text, height_text, PIQ_rgba(0, 255, 0, 255));

    // A box of two lines: the same steps.
    width_box = 0;
    height_box = 0;
    PIQ_get_size_of_adapted_text_box(text_box, size_interligne, &width_box, &height_box);
    positionBoxX = (width - width_box) / 2;
    positionBoxY = 300;
    PIQ_draw_adapted_text_box(positionBoxX, positionBoxY, text_box, size_interligne,
                              PIQ_rgba(255, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_CENTER);
    print_cote(positionBoxX, positionBoxY, width_box, height_box, PIQ_rgba(0, 255, 0, 255));

    PIQ_actualise_window();
    PIQ_wait_seconds(15);

    PIQ_free_window();
    return 0;
}
