// advanced 6 - image fitting
// Loads a PNG and a JPEG picture, scales both to a third of the window's
// width keeping their proportions, measures them and places them side by
// side, each centred vertically, with three equal gaps.
#include <piq.h>

#include <stdio.h>
#include <stdlib.h>

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    PIQ_Image image_piq;
    PIQ_Image image_vex;
    int width_piq, height_piq;
    int width_vex, height_vex;
    int D;

    PIQ_create_window("advanced - 6 - image", "image", width, height);

    image_piq = PIQ_load_image("./data/images/oru_piq.png");
    if (image_piq == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/images/oru_piq.png");
        exit(1);
    }
    image_vex = PIQ_load_image("./data/images/vx1.jpg");
    if (image_vex == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/images/vx1.jpg");
        exit(1);
    }

    // 213 pixels wide (a third of 640); -1: the height follows.
    PIQ_resize_image_with_proportions(image_piq, 213, -1);
    PIQ_resize_image_with_proportions(image_vex, 213, -1);

    PIQ_get_image_size(image_piq, &width_piq, &height_piq);
    PIQ_get_image_size(image_vex, &width_vex, &height_vex);

    // The free horizontal space, shared in three gaps.
    D = width - width_piq - width_vex;
    PIQ_draw_image(image_piq, D / 3, (height - height_piq) / 2);
    PIQ_draw_image(image_vex, width_piq + (2 * D) / 3, (height - height_vex) / 2);

    PIQ_actualise_window();
    PIQ_wait_seconds(2);

    PIQ_free_image(image_piq);
    PIQ_free_image(image_vex);
    PIQ_free_window();
    return 0;
}
