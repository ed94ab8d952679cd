/* A 420 x 300 photo loaded once and converted to the display format; every
 * frame it is zoomed with SDL_gfx's smoothing (zoomSurface) to a width going
 * from 64 to 640 pixels, its height in proportion, blitted at the top-left
 * corner of a cleared window and the result freed; 600 frames.
 * argv[3]: the photo. */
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
    SDL_Surface* screen = peer_window("copy_resize");
    SDL_Surface* loaded = IMG_Load(argv[3]);
    if (!loaded) peer_fail("IMG_Load");
    SDL_Surface* photo = SDL_DisplayFormat(loaded);
    if (!photo) peer_fail("SDL_DisplayFormat");
    SDL_FreeSurface(loaded);

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        const int w = 64 + (frame * 7) % 577;
        const int h = (int)floor(photo->h * (double)w / photo->w + 0.5);
        SDL_Surface* zoomed =
            zoomSurface(photo, (double)w / photo->w, (double)h / photo->h, SMOOTHING_ON);
        if (!zoomed) peer_fail("zoomSurface");
        SDL_BlitSurface(zoomed, NULL, screen, NULL);
        SDL_FreeSurface(zoomed);
        SDL_Flip(screen);
    }
    peer_report_fps("copy_resize", variants[variant], frames, t0, peer_now());
    return 0;
}
