/* Text redrawn every frame: a counter of milliseconds, a fixed date and a
 * clock line, over a cleared window; 3000 frames. sdl12_naive renders each
 * string every frame; sdl12_cached keeps rendered strings (text_cache.h). */
#include "text_cache.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_naive", "sdl12_cached", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 3000);
    SDL_Surface* screen = peer_window("redraw_text");
    /* Static storage starts zeroed, so each entry's surface is null, which text_cached takes as a
       free slot. No other setup is needed beyond the font. */
    static struct text_cache cache;
    cache.font = peer_font();
    const SDL_Color green = {0, 255, 0, 0};
    char line1[160], line3[160];
    const char* line2 = "Date :  Mardi, 22 Décembre 2026";

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        time_t wall = time(NULL);
        struct tm local;
        localtime_r(&wall, &local);
        /* The millisecond count makes this a new string on nearly every frame, so even the cached
           variant renders it again. Once the 64 entries are full, each new count evicts the oldest
           one, while the date and clock lines stay because every frame uses them. */
        snprintf(line1, sizeof line1, "Temps écoulé depuis le debut du programme : %u ms",
                 (unsigned)SDL_GetTicks());
        snprintf(line3, sizeof line3, "Heure :  3 h 05 : %.2d", local.tm_sec);
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        const char* lines[3] = {line1, line2, line3};
        const int ys[3] = {120, 240, 260};
        for (int i = 0; i < 3; ++i) {
            if (variant == 1) {
                /* The surface still belongs to the cache and a later lookup may free it, so it is
                   blitted at once and not freed here. */
                text_blit(text_cached(&cache, lines[i], green), screen, 10, ys[i]);
            } else {
                SDL_Surface* s = text_render(cache.font, lines[i], green);
                text_blit(s, screen, 10, ys[i]);
                SDL_FreeSurface(s);
            }
        }
        SDL_Flip(screen);
    }
    peer_report_fps("redraw_text", variants[variant], frames, t0, peer_now());
    return 0;
}
