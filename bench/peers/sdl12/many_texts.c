/* Thirty lines of text that all change every frame (object positions and
 * speeds), over a cleared window; 1000 frames. No cache can help: each
 * string is rendered with TTF_RenderUTF8_Blended, blitted and freed. */
#include "text_cache.h"

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int frames = peer_count(argc, argv, 2, 1000);
    SDL_Surface* screen = peer_window("many_texts");
    TTF_Font* font = peer_font();
    char line[160];

    double t0 = peer_now();
    for (int frame = 0; frame < frames; ++frame) {
        peer_drain();
        SDL_FillRect(screen, NULL, peer_rgb(screen, 0, 0, 0));
        for (int k = 0; k < 30; ++k) {
            snprintf(line, sizeof line, "Objet %02d : x = %d, y = %d, vitesse = %d.%02d m/s", k,
                     (frame * 7 + k * 31) % 640, (frame * 3 + k * 17) % 480, (frame + k) % 10,
                     (frame * 13 + k) % 100);
            SDL_Color color = {(Uint8)(k * 8), 255, 128, 0};
            SDL_Surface* s = text_render(font, line, color);
            text_blit(s, screen, 10, 10 + 15 * k);
            SDL_FreeSurface(s);
        }
        SDL_Flip(screen);
    }
    peer_report_fps("many_texts", variants[variant], frames, t0, peer_now());
    return 0;
}
