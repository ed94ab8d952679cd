// beginner 2 - shapes
// Every drawing primitive of PIQ once, each in its own colour: circles,
// ellipses, rectangles, a line, a single point, a Bezier curve and polygons.
// Later drawings cover earlier ones where they overlap.
#include <piq.h>

int SDL_main(int argc, char** argv)
{
    // The four control points of the Bezier curve...
    int coordonnee_x[4] = {10, 50, 90, 130};
    int coordonnee_y[4] = {150, 190, 150, 190};
    // ...and the four vertices of the polygon (a parallelogram).
    int coordonnee1_x[4] = {200, 240, 320, 280};
    int coordonnee1_y[4] = {150, 190, 190, 150};

    PIQ_create_window("beginner - 2 - shapes", "shapes", 640, 480);

    // Top row: outlined and filled circle, outlined and filled ellipse.
    PIQ_draw_circle(20, 20, 10, PIQ_rgba(160, 32, 240, 255));             // PIQ_COLOR_PURPLE
    PIQ_draw_filled_circle(50, 20, 10, PIQ_rgba(165, 42, 42, 255));       // PIQ_COLOR_BROWN
    PIQ_draw_ellipse(100, 20, 30, 10, PIQ_rgba(0, 255, 255, 255));        // PIQ_COLOR_CYAN
    PIQ_draw_filled_ellipse(170, 20, 30, 10, PIQ_rgba(255, 192, 203, 255)); // PIQ_COLOR_PINK

    // Rectangles: top-left corner, width, height.
    PIQ_draw_rectangle(10, 50, 40, 20, PIQ_rgba(0, 0, 255, 255));         // PIQ_COLOR_BLUE
    PIQ_draw_filled_rectangle(70, 50, 40, 20, PIQ_rgba(0, 255, 0, 255));  // PIQ_COLOR_GREEN

    PIQ_draw_line(120, 50, 160, 90, PIQ_rgba(255, 255, 255, 255));        // PIQ_COLOR_WHITE
    PIQ_draw_point(10, 110, PIQ_rgba(255, 0, 0, 255));                    // PIQ_COLOR_RED

    // The curve, then small green circles on its control points.
    PIQ_draw_bezier_curve(coordonnee_x, coordonnee_y, 4, PIQ_rgba(255, 0, 0, 255));
    PIQ_draw_circle(coordonnee_x[0], coordonnee_y[0], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee_x[1], coordonnee_y[1], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee_x[2], coordonnee_y[2], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee_x[3], coordonnee_y[3], 3, PIQ_rgba(0, 255, 0, 255));

    // A blue polygon with a red outline, then green circles on its vertices.
    PIQ_draw_filled_polygon(coordonnee1_x, coordonnee1_y, 4, PIQ_rgba(0, 0, 255, 255));
    PIQ_draw_polygon(coordonnee1_x, coordonnee1_y, 4, PIQ_rgba(255, 0, 0, 255));
    PIQ_draw_circle(coordonnee1_x[0], coordonnee1_y[0], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee1_x[1], coordonnee1_y[1], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee1_x[2], coordonnee1_y[2], 3, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_circle(coordonnee1_x[3], coordonnee1_y[3], 3, PIQ_rgba(0, 255, 0, 255));

    PIQ_draw_text(10, 120, "Juste au dessus de cette ligne, il y a un pixel rouge.",
                  PIQ_rgba(255, 0, 255, 255));                            // PIQ_COLOR_MAGENTA

    // The whole picture appears at once.
    PIQ_actualise_window();
    PIQ_wait_seconds(10);

    PIQ_free_window();
    return 0;
}
