// advanced 8 - map click zones
// An image's alpha channel can carry hidden data: here each country of the
// map holds a small code in the alpha of its pixels. A click reads the code
// under the pointer in an untouched copy of the map and writes the
// country's name there; the copy on screen is made opaque.
#include <piq.h>

#include <stdio.h>
#include <stdlib.h>

int SDL_main(int argc, char** argv)
{
    PIQ_Event event_type;
    PIQ_Keyboard_button touche = PIQ_KEYBOARD_UNKNOWN;
    int width = 640;
    int height = 480;
    int alpha = 0;
    int x = 0, y = 0;
    PIQ_Image map;
    PIQ_Image display_map;
    const char* code_to_country[5] = {"", "Espagne", "France", "Italie", "Portugal"};

    event_type = PIQ_NONE;

    PIQ_create_window("advanced - 8 - zone click", "zone click", width, height);

    // Two copies of the same file: one keeps the zone codes, one is shown.
    map = PIQ_load_image("./data/images/map.png");
    display_map = PIQ_load_image("./data/images/map.png");
    if (map == NULL || display_map == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/images/map.png");
        exit(1);
    }
    PIQ_set_alpha_on_image(PIQ_ALPHA_OPAQUE, display_map);

    // The window takes the map's size: window pixels are map pixels.
    PIQ_get_image_size(map, &width, &height);
    PIQ_change_window_size(width, height);

    PIQ_draw_image(display_map, 0, 0);
    PIQ_actualise_window();

    while (!(event_type == PIQ_KEY && touche == PIQ_KEYBOARD_ESCAPE)) {
        event_type = PIQ_wait_keyboard_or_mouse(&touche, NULL, NULL, &x, &y);
        if (event_type == PIQ_MOUSE_BUTTON) {
            // Redrawing the map erases the name of the previous click.
            PIQ_draw_image(display_map, 0, 0);
            alpha = 0;  // stays 0 for a point outside the map
            PIQ_get_pixel_on_image(map, x, y, NULL, NULL, NULL, &alpha);
            if (alpha >= 1 && alpha <= 4) {
                PIQ_draw_text(x, y, code_to_country[alpha], PIQ_rgba(165, 42, 42, 255));
            }
            PIQ_actualise_window();
        }
    }

    PIQ_free_image(display_map);
    PIQ_free_image(map);
    PIQ_free_window();
    return 0;
}
