// Renders a table of texts with TTF_RenderUTF8_Blended and prints, for each,
// the size TTF_SizeUTF8 gives, the surface's size and every pixel's alpha
// and colour as a hash. Built against Debian's SDL_ttf, against the browser
// build's text layer (web/port/ttf_freetype.cpp) on the desktop's FreeType,
// and for the browser with that layer on the FreeType built from Debian's
// source (run by node, -DPIQ_WEB_SURFACES); the outputs must be the same.
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#ifdef PIQ_WEB_SURFACES
#include "web_surface.h"
#endif

#include <cstdint>
#include <cstdio>

namespace {

struct Case {
    const char* font;
    int points;
    const char* text;
};

const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const garuda = "/usr/share/fonts/truetype/tlwg/Garuda-Oblique.ttf";

const Case cases[] = {
    {dejavu, 12, "Bonjour !"},
    {dejavu, 12, "hello world"},
    {dejavu, 12, "j"},                       // a glyph reaching left of the pen
    {dejavu, 12, "Juste au dessus de cette ligne"},  // the line after it moves too
    {dejavu, 12, "Toutefois, vous pouvez fermer le programme en fermant simplement la fenêtre."},
    {dejavu, 12, "Yo jo To"},
    {dejavu, 12, "fjord jeu"},               // more of them, and overhangs
    {dejavu, 12, "AVATAR Wave To"},          // kerned pairs
    {dejavu, 12, "Bonjour à tous, ça va ? éèêë ÀÉ"},
    {dejavu, 12, "x = 12.5, y = -3; [OK] {fin} 100%"},
    {dejavu, 12, "\xef\xbb\xbf" "after a byte-order mark"},
    {dejavu, 12, "\xef\xbf\xbe" "swapped, then \xef\xbb\xbf" "not"},
    {dejavu, 12, "broken \xc3 sequence"},  // a lead byte without its continuation
    {dejavu, 12, "stray \x80\xbf bytes"},
    {dejavu, 12, "cut at the end \xe2\x82"},
    {dejavu, 12, "five-byte lead \xf8\x88\x80\x80\x80 x"},
    {dejavu, 12, "emoji beyond the plane \xf0\x9f\x98\x80."},
    {dejavu, 12, " "},
    {dejavu, 12, "   spaced   "},
    {dejavu, 8, "small text"},
    {dejavu, 30, "Large Text gjpqy"},
    {dejavu, 1, "tiny"},
    {garuda, 20, "Garuda oblique: Hello"},
    {garuda, 20, "fly"},
};

std::uint64_t hash(const SDL_Surface* s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            h ^= row[x];
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

int main()
{
    if (TTF_Init() != 0) return 1;
    const SDL_Color colours[] = {{255, 255, 255, 0}, {255, 0, 255, 0}, {12, 200, 7, 0}};
    for (const Case& c : cases) {
        TTF_Font* font = TTF_OpenFont(c.font, c.points);
        if (!font) {
            std::printf("%s %d: cannot open\n", c.font, c.points);
            continue;
        }
        int w = -1, h = -1;
        TTF_SizeUTF8(font, c.text, &w, &h);
        std::printf("%d \"%s\": height %d, size %dx%d", c.points, c.text, TTF_FontHeight(font), w, h);
        for (const SDL_Color& colour : colours) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text, colour);
            if (!s) {
                std::printf(", no surface");
                continue;
            }
            std::printf(", %dx%d %016llx", s->w, s->h, static_cast<unsigned long long>(hash(s)));
            SDL_FreeSurface(s);
        }
        std::printf("\n");
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return 0;
}
