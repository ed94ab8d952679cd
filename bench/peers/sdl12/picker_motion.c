/* A colour picker following the pointer, written as an SDL program keeps a
 * picture that costs much to draw: the background (a shaded triangle, a
 * bar, the picked colour's box and values) is drawn once into a surface of
 * its own. On each motion of the pointer (2000 of them, along a path that
 * crosses the triangle, the space around it and the bar) the program puts
 * back from it what the previous values covered, fills the box of the
 * colour under the pointer, writes its values beside it, and updates only
 * those rectangles on the screen. Metric: motions a second. */
#include <SDL_gfxPrimitives.h>
#include <math.h>

#include "text_cache.h"

enum { WIDTH = 640, HEIGHT = 480, BOX_W = 120, BOX_H = 80, BAR_H = 40 };
/* An equilateral triangle of side 300 with its top at (200, 100). */
enum { RX = 50, RY = 359, GX = 350, GY = 359, BX = 200, BY = 100 };

struct color {
    int r, g, b;
};

/* The barycentric weights of (x, y) towards red, green and blue; an equal
 * grey outside. Returns whether the point is inside. */
static int triangle_color(int x, int y, struct color* out)
{
    double rx = RX - x, ry = RY - y, gx = GX - x, gy = GY - y, bx = BX - x, by = BY - y;
    double det = ((bx - gx) * ry - rx * (by - gy)) - bx * gy + by * gx;
    double a = (by * gx - bx * gy) / det, b = 0, c = 0;
    int inside = 0;
    if (a >= 0) {
        b = (bx * ry - by * rx) / det;
        if (b >= 0) {
            c = (gy * rx - ry * gx) / det;
            inside = c >= 0;
        }
    }
    if (!inside) a = b = c = 1.0 / 3.0;
    out->r = (int)nearbyint(a * 255);
    out->g = (int)nearbyint(b * 255);
    out->b = (int)nearbyint(c * 255);
    return inside;
}

static struct color saturate(struct color c)
{
    int max = c.r > c.g ? c.r : c.g;
    if (c.b > max) max = c.b;
    if (max == 0) max = 1;
    struct color s = {c.r * 255 / max, c.g * 255 / max, c.b * 255 / max};
    return s;
}

static struct color pointer_color(int x, int y, struct color bar)
{
    struct color c;
    if (y >= HEIGHT - BAR_H) {
        struct color s = saturate(bar);
        double nuance = (double)x / WIDTH;
        c.r = (int)nearbyint(s.r * nuance);
        c.g = (int)nearbyint(s.g * nuance);
        c.b = (int)nearbyint(s.b * nuance);
    } else {
        triangle_color(x, y, &c);
    }
    return c;
}

/* The values of c in red, ending at the box's left edge, centred on the box
 * whose top is at top. Returns the rectangle written. */
static SDL_Rect draw_values(SDL_Surface* screen, TTF_Font* font, struct color c, int top)
{
    char text[32];
    snprintf(text, sizeof text, "R:%d, G:%d, B:%d, A:%d ", c.r, c.g, c.b, 255);
    const SDL_Color red = {255, 0, 0, 0};
    SDL_Surface* s = text_render(font, text, red);
    SDL_Rect at = {(Sint16)(WIDTH - BOX_W - s->w), (Sint16)(top + BOX_H / 2 - s->h / 2), (Uint16)s->w,
                   (Uint16)s->h};
    SDL_Rect where = at;
    SDL_BlitSurface(s, NULL, screen, &where);
    SDL_FreeSurface(s);
    return at;
}

static void fill(SDL_Surface* s, int x, int y, int w, int h, struct color c)
{
    SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

static void draw_background(SDL_Surface* s, TTF_Font* font, struct color bar, struct color picked)
{
    SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 0, 0, 0));
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int x = 0; x < WIDTH; ++x)
        for (int y = 0; y < HEIGHT; ++y) {
            struct color c;
            if (triangle_color(x, y, &c))
                ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
        }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    struct color sat = saturate(bar);
    for (int i = 0; i < WIDTH; ++i)
        vlineRGBA(s, i, HEIGHT - BAR_H, HEIGHT, sat.r * i / WIDTH, sat.g * i / WIDTH, sat.b * i / WIDTH, 255);
    fill(s, WIDTH - BOX_W, BOX_H, BOX_W, BOX_H, picked);
    draw_values(s, font, picked, BOX_H);
}

/* The smallest rectangle holding a and b. */
static SDL_Rect rect_union(SDL_Rect a, SDL_Rect b)
{
    int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    int x1 = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
    int y1 = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
    SDL_Rect u = {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0), (Uint16)(y1 - y0)};
    return u;
}

int main(int argc, char** argv)
{
    static const char* const variants[] = {"sdl12_dirty", NULL};
    const int variant = peer_variant(argc, argv, variants);
    const int motions = peer_count(argc, argv, 2, 2000);
    SDL_Surface* screen = peer_window("picker_motion");
    TTF_Font* font = peer_font();
    SDL_Surface* background = SDL_DisplayFormat(screen);
    if (!background) peer_fail("SDL_DisplayFormat");

    struct color picked = {128, 128, 0};
    draw_background(background, font, picked, picked);
    SDL_BlitSurface(background, NULL, screen, NULL);
    struct color c = pointer_color(0, 0, picked);
    fill(screen, WIDTH - BOX_W, 0, BOX_W, BOX_H, c);
    SDL_Rect values = draw_values(screen, font, c, 0);
    SDL_Flip(screen);

    double t0 = peer_now();
    for (int i = 0; i < motions; ++i) {
        peer_drain();
        const int x = 320 + (int)(300 * sin(i * 0.013)), y = 240 + (int)(235 * sin(i * 0.021));
        SDL_Rect old = values;
        SDL_BlitSurface(background, &old, screen, &old);
        c = pointer_color(x, y, picked);
        fill(screen, WIDTH - BOX_W, 0, BOX_W, BOX_H, c);
        values = draw_values(screen, font, c, 0);
        SDL_Rect dirty[2] = {{WIDTH - BOX_W, 0, BOX_W, BOX_H}, rect_union(old, values)};
        SDL_UpdateRects(screen, 2, dirty);
    }
    peer_report_fps("picker_motion", variants[variant], motions, t0, peer_now());
    SDL_FreeSurface(background);
    return 0;
}
