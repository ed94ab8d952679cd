/* What every SDL 1.2 peer program shares: the window, the font, the clock,
 * the per-frame event drain and the result line. Each program is one C99
 * file built with
 *   cc -O2 FILE.c $(pkg-config --cflags --libs sdl SDL_gfx SDL_ttf SDL_image) -lm
 * and selects its variant with argv[1]. */
#ifndef PEER_H
#define PEER_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define PEER_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#define PEER_POINTS 12

static inline double peer_now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static inline void peer_fail(const char* what)
{
    fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    exit(1);
}

/* The 640x480 32-bit software window every workload draws into. */
static inline SDL_Surface* peer_window(const char* title)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) peer_fail("SDL_Init");
    atexit(SDL_Quit);
    SDL_Surface* screen = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    if (!screen) peer_fail("SDL_SetVideoMode");
    SDL_WM_SetCaption(title, title);
    return screen;
}

static inline TTF_Font* peer_font(void)
{
    if (!TTF_WasInit() && TTF_Init() != 0) peer_fail("TTF_Init");
    TTF_Font* font = TTF_OpenFont(PEER_FONT, PEER_POINTS);
    if (!font) peer_fail("TTF_OpenFont");
    return font;
}

/* Takes every pending event at the start of a frame; a quit ends the run. */
static inline void peer_drain(void)
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) exit(1);
}

static inline Uint32 peer_rgb(SDL_Surface* s, int r, int g, int b) { return SDL_MapRGB(s->format, r, g, b); }

/* argv[1], or the first of the variants when it is absent; exits 2 on an
 * unknown one. Returns its index in the null-terminated list. */
static inline int peer_variant(int argc, char** argv, const char* const* variants)
{
    const char* asked = argc > 1 ? argv[1] : variants[0];
    for (int i = 0; variants[i]; ++i)
        if (strcmp(asked, variants[i]) == 0) return i;
    fprintf(stderr, "%s: unknown variant %s\n", argv[0], asked);
    exit(2);
}

/* A positive count from argv[index], or the default. */
static inline int peer_count(int argc, char** argv, int index, int fallback)
{
    if (argc <= index) return fallback;
    int n = atoi(argv[index]);
    if (n <= 0) {
        fprintf(stderr, "%s: bad count %s\n", argv[0], argv[index]);
        exit(2);
    }
    return n;
}

/* The result line of a frame-rate workload. */
static inline void peer_report_fps(const char* workload, const char* impl, int frames, double t0, double t1)
{
    printf("workload=%s impl=%s metric=%.1f unit=fps frames=%d\n", workload, impl, frames / (t1 - t0),
           frames);
}

#endif
