/* A photo resized every frame to a height going from 60 to 480 pixels (its
 * width in proportion), drawn at the top-left corner of a cleared window;
 * 600 frames. The photo is converted to the display format once; each frame
 * zooms it with SDL_gfx's smoothing (zoomSurface), blits and frees the
 * result. argv[3]: the photo. */
#include <SDL_image.h>
#include <SDL_rotozoom.h>
#include <math.h>

#include "peer.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_gfx", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 600);
    if (argc < 4) {
        fprintf(stderr, "usage: %s VARIANT FRAMES PHOTO\n", argv[0]);
        return 2;
    }
    SDL_Surface* screen = peer_window("resize");
    SDL_Surface* loaded = IMG_Load(argv[3]);
    if (!loaded) peer_fail("IMG_Load");
    SDL_Surface* photo = SDL_DisplayFormat(loaded);
    if (!photo) peer_fail("SDL_DisplayFormat");
    SDL_FreeSurface(loaded);

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        const int h = 60 + (frame * 7) % 421;
        const int w = (int)floor(photo->w * (double)h / photo->h + 0.5);
        SDL_Surface* zoomed =
            zoomSurface(photo, (double)w / photo->w, (double)h / photo->h, SMOOTHING_ON);
        if (!zoomed) peer_fail("zoomSurface");
        SDL_BlitSurface(zoomed, NULL, screen, NULL);
        SDL_FreeSurface(zoomed);
        SDL_Flip(screen);
    }
    peer_report_fps("resize", variants[variant], frames, t0, peer_now());
    return 0;
}
