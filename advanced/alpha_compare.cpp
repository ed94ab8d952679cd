// advanced 7 - alpha channel
// Draws a blue and a red picture on green three times: with their own alpha
// channel (soft edges, transparent parts), fully opaque, and with one
// uniform alpha of 127 that mixes them half with the green.
#include <piq.h>

#include <stdio.h>
#include <stdlib.h>

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    PIQ_Image red_image;
    PIQ_Image blue_image;

    PIQ_create_window("advanced - 7 - transparency", "transparency", width, height);
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 255, 0, 255));

    blue_image = PIQ_load_image("./data/images/blue_image.png");
    if (blue_image == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/images/blue_image.png");
        exit(1);
    }
    red_image = PIQ_load_image("./data/images/red_image.png");
    if (red_image == NULL) {
        fprintf(stderr, "It was impossible to load the file %s.\n", "./data/images/red_image.png");
        exit(1);
    }

    // 1. The alpha channel as loaded: each image alone, then one over the other.
    PIQ_draw_adapted_text_box(100, 40, "avec la composante\nalpha d'origine", 4,
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_TEXT_CENTER);
    PIQ_draw_image(blue_image, 47, 113);
    PIQ_draw_image(red_image, 47, 306);
    PIQ_draw_image(blue_image, 187, 185);
    PIQ_draw_image(red_image, 187, 234);

    // 2. No alpha: every pixel opaque, the hidden colours show.
    PIQ_set_alpha_on_image(PIQ_ALPHA_OPAQUE, red_image);
    PIQ_set_alpha_on_image(PIQ_ALPHA_OPAQUE, blue_image);
    PIQ_draw_adapted_text_box(330, 20, "sans la\ncomposante\nalpha", 4,
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_TEXT_CENTER);
    PIQ_draw_image(blue_image, 328, 113);
    PIQ_draw_image(red_image, 328, 306);

    // 3. One alpha of 127 for every pixel: half image, half green.
    PIQ_set_alpha_on_image(127, red_image);
    PIQ_set_alpha_on_image(127, blue_image);
    PIQ_draw_adapted_text_box(435, 20, "la composante alpha\nest remplacée par une\ncomposante uniforme", 4,
                              PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                              PIQ_rgba(0, 255, 0, 255), PIQ_TEXT_CENTER);
    PIQ_draw_image(blue_image, 468, 113);
    PIQ_draw_image(red_image, 468, 306);

    PIQ_actualise_window();
    PIQ_wait_seconds(20);

    PIQ_free_image(blue_image);
    PIQ_free_image(red_image);
    PIQ_free_window();
    return 0;
}
