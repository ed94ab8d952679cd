/* 200 sprites with soft alpha edges blended over a two-colour background
 * every frame; 1000 frames. The 79x79 sprite is made here and converted
 * once to the display format with alpha. */
#include <math.h>

#include "peer.h"

enum { SIZE = 79 };

static SDL_Surface* make_sprite(void)
{
    /* The masks put red in the lowest byte of each 32-bit pixel and alpha in the highest. */
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, SIZE, SIZE, 32, 0x000000ff,
                                          0x0000ff00, 0x00ff0000, 0xff000000);
    if (!s) peer_fail("SDL_CreateRGBSurface");
    for (int y = 0; y < SIZE; ++y) {
        /* The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
           pixels. */
        Uint32* row = (Uint32*)((Uint8*)s->pixels + y * s->pitch);
        for (int x = 0; x < SIZE; ++x) {
            double d = sqrt((double)((x - 39) * (x - 39) + (y - 39) * (y - 39)));
            /* Opaque up to 31 pixels from the centre (39, 39), then falling linearly to 0 at 39.
               At d = 35 this gives 255 * 4 / 8 = 127.5, rounded to 128. */
            int a = d <= 31 ? 255 : d >= 39 ? 0 : (int)nearbyint(255 * (39 - d) / 8);
            row[x] = SDL_MapRGBA(s->format, 3 * x, 3 * y, 200, a);
        }
    }
    /* The conversion needs a video mode to be set, which is why main opens the window before
       making the sprite. */
    SDL_Surface* converted = SDL_DisplayFormatAlpha(s);
    if (!converted) peer_fail("SDL_DisplayFormatAlpha");
    SDL_FreeSurface(s);
    return converted;
}

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 1000);
    SDL_Surface* screen = peer_window("sprites");
    SDL_Surface* sprite = make_sprite();
    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 165, 42, 42));
        SDL_Rect right = {320, 0, 320, 480};
        SDL_FillRect(screen, &right, peer_rgb(screen, 255, 255, 0));
        for (int i = 0; i < 200; ++i) {
            /* A grid of 20 columns and 10 rows whose steps are shorter than the sprite, so
               neighbours overlap and blend with each other. The last sprite starts at (551, 396)
               and ends within 630 x 475, so none is clipped. */
            SDL_Rect at = {(Sint16)(29 * (i % 20)), (Sint16)(44 * (i / 20)), 0, 0};
            SDL_BlitSurface(sprite, NULL, screen, &at);
        }
        SDL_Flip(screen);
    }
    peer_report_fps("sprites", variants[variant], frames, t0, peer_now());
    return 0;
}
