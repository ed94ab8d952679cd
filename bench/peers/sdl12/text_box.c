/* A box of seven lines of text redrawn every frame, as a key inspector
 * shows it: the lines are rendered, a black box as wide as the widest one
 * is filled, then each line is blitted in green; 2000 frames. SDL_ttf cannot
 * render an empty string, so the last line is skipped. sdl12_naive renders
 * every line every frame; sdl12_cached keeps them (text_cache.h). */
#include "text_cache.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_naive", "sdl12_cached", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 2000);
    static const char* const lines[7] = {"Information sur la touche:", "-------------------------",
                                         "Sym : PIQ_KEYBOARD_a ", "Mod : PIQ_KEYBOARD_KMOD_NONE ",
                                         "Unicode : 97 ", "Caractère : a ", ""};
    SDL_Surface* screen = peer_window("text_box");
    static struct text_cache cache;
    cache.font = peer_font();
    const int h = TTF_FontHeight(cache.font);
    const SDL_Color green = {0, 255, 0, 0};
    SDL_Surface* rendered[7];

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        int widest = 0;
        for (int k = 0; k < 7; ++k) {
            rendered[k] = NULL;
            if (!lines[k][0]) continue;
            rendered[k] = variant == 1 ? text_cached(&cache, lines[k], green)
                                       : text_render(cache.font, lines[k], green);
            if (rendered[k]->w > widest) widest = rendered[k]->w;
        }
        SDL_Rect box = {10, 160, (Uint16)widest, (Uint16)(7 * h + 6 * 6)};
        SDL_FillRect(screen, &box, peer_rgb(screen, 0, 0, 0));
        for (int k = 0; k < 7; ++k) {
            if (!rendered[k]) continue;
            text_blit(rendered[k], screen, 10, 160 + k * (h + 6));
            if (variant == 0) SDL_FreeSurface(rendered[k]);
        }
        SDL_Flip(screen);
    }
    peer_report_fps("text_box", variants[variant], frames, t0, peer_now());
    return 0;
}
