/* Rendered texts kept by their string: up to 64 surfaces, the least
 * recently used one freed when a new string needs room. This is how far a
 * program on SDL_ttf goes without writing a glyph renderer of its own. */
#ifndef TEXT_CACHE_H
#define TEXT_CACHE_H

#include "peer.h"

#define TEXT_CACHE_SIZE 64

struct text_entry {
    char text[160];
    SDL_Color color;
    SDL_Surface* surface;
    unsigned long used;
};

struct text_cache {
    struct text_entry entries[TEXT_CACHE_SIZE];
    unsigned long clock;
    TTF_Font* font;
};

static inline SDL_Surface* text_render(TTF_Font* font, const char* text, SDL_Color color)
{
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, color);
    if (!s) peer_fail("TTF_RenderUTF8_Blended");
    return s;
}

static inline SDL_Surface* text_cached(struct text_cache* cache, const char* text, SDL_Color color)
{
    struct text_entry* victim = &cache->entries[0];
    ++cache->clock;
    for (int i = 0; i < TEXT_CACHE_SIZE; ++i) {
        struct text_entry* e = &cache->entries[i];
        if (e->surface && e->color.r == color.r && e->color.g == color.g && e->color.b == color.b &&
            strcmp(e->text, text) == 0) {
            e->used = cache->clock;
            return e->surface;
        }
        if (!e->surface || (victim->surface && e->used < victim->used)) victim = e;
    }
    if (victim->surface) SDL_FreeSurface(victim->surface);
    snprintf(victim->text, sizeof victim->text, "%s", text);
    victim->color = color;
    victim->surface = text_render(cache->font, text, color);
    victim->used = cache->clock;
    return victim->surface;
}

/* Blits a rendered text with its top-left corner at (x, y). */
static inline void text_blit(SDL_Surface* text, SDL_Surface* screen, int x, int y)
{
    SDL_Rect at = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(text, NULL, screen, &at);
}

#endif
