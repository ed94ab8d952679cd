/* The shortest SDL program that greets: a window, one line of text,
 * presented once. It reports the time from its exec to that first frame
 * (the launcher puts the clock reading taken just before the exec into
 * BENCH_EXEC_T0) and its resident memory at that moment, then ends. */
#include "text_cache.h"

/* VmRSS of this process in KiB, from /proc/self/status; -1 if unknown. */
static long resident_kib(void)
{
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    if (f) fclose(f);
    return kib;
}

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const char* t0 = getenv("BENCH_EXEC_T0");
    if (!t0) {
        fprintf(stderr, "%s: BENCH_EXEC_T0 is not set (run it through the launcher)\n", argv[0]);
        return 2;
    }
    SDL_Surface* screen = peer_window("greeting");
    TTF_Font* font = peer_font();
    const SDL_Color magenta = {255, 0, 255, 0};
    SDL_Surface* text = text_render(font, "Bonjour !", magenta);
    text_blit(text, screen, 10, 120);
    SDL_Flip(screen);
    const double t1 = peer_now();
    printf("workload=startup impl=%s metric=%.3f unit=ms frames=1 rss_kib=%ld\n", variants[variant],
           (t1 - atof(t0)) * 1000.0, resident_kib());
    fflush(stdout);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    return 0;
}
