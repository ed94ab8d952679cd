// medium 6 - colors
// A colour picker: a triangle of colours mixed from red, green and blue, a
// bar from black to the chosen hue, and two boxes showing the colour under
// the mouse and the colour picked last. Each click prints the picked colour
// as a PIQ_rgba(...) expression, ready to paste into a program.
// The costly picture is drawn once per pick and kept with PIQ_save_screen;
// a mouse motion only puts it back with PIQ_load_screen and redraws a box.
#include <math.h>
#include <stdio.h>

#include <piq.h>

typedef struct {
    int red;
    int green;
    int blue;
} Color;

typedef struct {
    int x;
    int y;
} Point;

// The corners that carry pure red, pure green and pure blue.
typedef struct {
    Point R;
    Point G;
    Point B;
} Triangle;

typedef struct {
    int width;
    int height;
    int width_box;
    int height_box;
    int height_bar;
    Triangle triangle;
} Graphics;

typedef enum { INSIDE = 0, OUTSIDE = 1 } Position_in_the_triangle;

typedef enum { TRIANGLE = 0, BAR = 1 } Click_position;

// The brightest colour of the same hue: the largest component becomes 255.
void saturate_color(const Color* color, Color* result)
{
    int max = color->red;
    if (color->green > max) max = color->green;
    if (color->blue > max) max = color->blue;
    if (max == 0) max = 1;  // black stays black

    result->red = color->red * 255 / max;
    result->green = color->green * 255 / max;
    result->blue = color->blue * 255 / max;
}

// An equilateral triangle of side size, its top corner at height posy.
void set_triangle(Graphics* graphics, int posx, int posy, int size)
{
    int height = (int)(size * 1.7320508075688772 * 0.5);  // side times sqrt(3) / 2

    graphics->triangle.R.x = posx;
    graphics->triangle.R.y = posy + height;
    graphics->triangle.G.x = posx + size;
    graphics->triangle.G.y = posy + height;
    graphics->triangle.B.x = posx + size / 2;
    graphics->triangle.B.y = posy;
}

// The colour of the pixel under the cursor, from its barycentric weights
// towards the three corners: a for red, b for green, c for blue.
Position_in_the_triangle get_color_of_triangle(const Point* cursor, const Triangle* triangle,
                                               Color* result)
{
    Position_in_the_triangle position = INSIDE;

    double rx = triangle->R.x - cursor->x;
    double ry = triangle->R.y - cursor->y;
    double gx = triangle->G.x - cursor->x;
    double gy = triangle->G.y - cursor->y;
    double bx = triangle->B.x - cursor->x;
    double by = triangle->B.y - cursor->y;

    // Twice the signed area of the triangle (the same wherever the cursor is).
    double determinant = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx;

    // Tested in turn; once one weight is negative the others are not needed.
    // A weight of zero (even -0.0) is on an edge, which counts as inside.
    double a = (by * gx - bx * gy) / determinant;
    double b = 0.0;
    double c = 0.0;
    if (a < 0) {
        position = OUTSIDE;
    } else {
        b = (bx * ry - by * rx) / determinant;
        if (b < 0) {
            position = OUTSIDE;
        } else {
            c = (gy * rx - ry * gx) / determinant;
            if (c < 0) position = OUTSIDE;
        }
    }

    // Outside the triangle: the three corners weigh the same, a grey.
    if (position == OUTSIDE) {
        a = 0.3333333333333333;
        b = 0.3333333333333333;
        c = 0.3333333333333333;
    }

    // nearbyint rounds halves to the even neighbour: 127.5 gives 128.
    result->red = (int)nearbyint(a * 255);
    result->green = (int)nearbyint(b * 255);
    result->blue = (int)nearbyint(c * 255);

    return position;
}

// The colour of the bar at the cursor's column: from black on the left to
// the saturated bar colour on the right.
void get_color_of_bar(const Point* cursor, const Graphics* graphics, const Color* bar_color,
                      Color* result)
{
    Color satured_color;
    saturate_color(bar_color, &satured_color);

    double nuance = (double)cursor->x / graphics->width;

    result->red = (int)nearbyint(satured_color.red * nuance);
    result->green = (int)nearbyint(satured_color.green * nuance);
    result->blue = (int)nearbyint(satured_color.blue * nuance);
}

// The colour under the cursor, and whether it lies in the bar or above it.
Click_position get_color(const Point* cursor, const Graphics* graphics, const Color* bar_color,
                         Color* result)
{
    if (cursor->y >= graphics->height - graphics->height_bar) {
        get_color_of_bar(cursor, graphics, bar_color, result);
        return BAR;
    }
    get_color_of_triangle(cursor, &graphics->triangle, result);
    return TRIANGLE;
}

// Writes the values of color in red, ending at the left edge of the box
// whose top is at y_translation, centred on it vertically.
void draw_text(const Color* color, const Graphics* graphics, int y_translation)
{
    const int size_text = 28;
    char text[size_text];
    int text_width, text_height;

    snprintf(text, size_text, "R:%d, G:%d, B:%d, A:%d ", color->red, color->green, color->blue, 255);
    PIQ_get_size_of_text(text, &text_width, &text_height);
    PIQ_draw_text(graphics->width - graphics->width_box - text_width,
                  y_translation + graphics->height_box / 2 - text_height / 2, text,
                  PIQ_rgba(255, 0, 0, 255));
}

// Draws everything but the cursor box, then keeps the picture.
void draw_background(const Graphics* graphics, const Color* bar_color, const Color* selection_color)
{
    int width = graphics->width;
    int height = graphics->height;
    int height_bar = graphics->height_bar;
    Point point;
    Color color;
    Color bar_color_satured;
    int i;

    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));

    // The triangle: every pixel of the window is tested, column by column.
    for (point.x = 0; point.x < width; point.x++) {
        for (point.y = 0; point.y < height; point.y++) {
            if (get_color_of_triangle(&point, &graphics->triangle, &color) == INSIDE) {
                PIQ_draw_point(point.x, point.y, PIQ_rgba(color.red, color.green, color.blue, 255));
            }
        }
    }

    // The bar: one vertical line per column, darker to the left.
    saturate_color(bar_color, &bar_color_satured);
    for (i = 0; i < width; i++) {
        PIQ_draw_line(i, height - height_bar, i, height,
                      PIQ_rgba(bar_color_satured.red * i / width, bar_color_satured.green * i / width,
                               bar_color_satured.blue * i / width, 255));
    }

    // The selection box and its values.
    PIQ_draw_filled_rectangle(width - graphics->width_box, graphics->height_box, graphics->width_box,
                              graphics->height_box,
                              PIQ_rgba(selection_color->red, selection_color->green,
                                       selection_color->blue, 255));
    draw_text(selection_color, graphics, graphics->height_box);

    PIQ_save_screen();
}

// Puts the kept picture back, adds the box of the colour under the cursor,
// and shows the result.
void draw_foreground(const Point* cursor, const Graphics* graphics, const Color* bar_color)
{
    Color cursor_color;

    PIQ_load_screen();
    get_color(cursor, graphics, bar_color, &cursor_color);
    PIQ_draw_filled_rectangle(graphics->width - graphics->width_box, 0, graphics->width_box,
                              graphics->height_box,
                              PIQ_rgba(cursor_color.red, cursor_color.green, cursor_color.blue, 255));
    draw_text(&cursor_color, graphics, 0);
    PIQ_actualise_window();
}

int SDL_main(int argc, char** argv)
{
    Graphics graphics;
    Point cursor;
    PIQ_Button_state state = PIQ_RELEASED;
    PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
    Color selection_color;
    Color bar_color;
    PIQ_Event event;

    graphics.width = 640;
    graphics.height = 480;
    graphics.width_box = 120;
    graphics.height_box = 80;
    graphics.height_bar = 40;
    set_triangle(&graphics, 50, 100, 300);

    // (0, 0) lies outside the triangle: the first selection is a grey.
    cursor.x = 0;
    cursor.y = 0;
    get_color_of_triangle(&cursor, &graphics.triangle, &selection_color);
    bar_color = selection_color;

    PIQ_create_window("medium - 6 - colors", "colors", 640, 480);

    draw_background(&graphics, &bar_color, &selection_color);
    draw_foreground(&cursor, &graphics, &bar_color);

    // Escape ends the loop as soon as it is pressed.
    event = PIQ_NONE;
    while (!(event == PIQ_KEY && key == PIQ_KEYBOARD_ESCAPE)) {
        event = PIQ_get_event(&key, NULL, NULL, NULL, NULL, &cursor.x, &cursor.y, NULL, &state);

        if (event == PIQ_MOUSE_MOTION) {
            draw_foreground(&cursor, &graphics, &bar_color);
        } else if (event == PIQ_MOUSE_BUTTON && state == PIQ_PRESSED) {
            // A pick above the bar also becomes the colour of the bar.
            if (get_color(&cursor, &graphics, &bar_color, &selection_color) == TRIANGLE) {
                bar_color = selection_color;
            }
            printf("PIQ_rgba( %d , %d , %d, PIQ_ALPHA_OPAQUE )\n", selection_color.red,
                   selection_color.green, selection_color.blue);
            // Shown at once, even when the output goes to a pipe.
            fflush(stdout);
            draw_background(&graphics, &bar_color, &selection_color);
            draw_foreground(&cursor, &graphics, &bar_color);
        }
    }

    PIQ_free_window();
    return 0;
}
