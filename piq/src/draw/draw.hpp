// The drawing layer under the C API: everything that puts pixels into the
// window's back buffer goes through it (the PIQ_draw_ functions, texts,
// boxes, input boxes, images, animations). Each call draws nothing when
// there is no window, and a colour of alpha 0 draws nothing.
#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "piq.h"

namespace piq {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new 32-bit RGBA surface in the library's pixel format (R, G, B, A bytes
// in memory order, whatever the host's endianness), with per-pixel alpha;
// null for an empty size or when memory runs out.
SurfacePtr make_rgba_surface(int width, int height);

// A row of a 32-bit surface.
inline Uint32* row_of(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Colour components.
inline Uint8 red_of(PIQ_Color c) { return static_cast<Uint8>(c >> 24); }
inline Uint8 green_of(PIQ_Color c) { return static_cast<Uint8>(c >> 16); }
inline Uint8 blue_of(PIQ_Color c) { return static_cast<Uint8>(c >> 8); }
inline Uint8 alpha_of(PIQ_Color c) { return static_cast<Uint8>(c); }

}  // namespace piq

namespace piq::draw {

void point(int x, int y, PIQ_Color color);
void line(int x1, int y1, int x2, int y2, PIQ_Color color);
// The outline, each pixel blended once.
void rectangle(int x, int y, int width, int height, PIQ_Color color);
void filled_rectangle(int x, int y, int width, int height, PIQ_Color color);
// The frame of a box: its background filled, then its border.
void box_frame(int x, int y, int width, int height, PIQ_Color border, PIQ_Color background);
void circle(int x, int y, int radius, PIQ_Color color);
void filled_circle(int x, int y, int radius, PIQ_Color color);
void ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color);
void filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color);
void bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color);
void polygon(const int* xs, const int* ys, int n, PIQ_Color color);
void filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color);

// Copies a surface with its top-left corner at (x, y), by SDL's blit (a
// rendered text: SDL blends it by its alpha).
void blit(SDL_Surface* surface, int x, int y);
// Draws a surface in the library's RGBA format at (x, y), each pixel mixed
// by its own alpha and rounded to the nearest: 255 covers exactly, 0 leaves
// the buffer as it was.
void blend_rgba(SDL_Surface* rgba, int x, int y);

// The part of the rectangle that lies inside the back buffer; false when
// there is no window or nothing of it is inside.
bool on_screen(long long x, long long y, long long width, long long height, SDL_Rect& part);

// Restricts drawing to a rectangle for as long as it lives, then puts the
// previous clip rectangle back.
class Clip {
public:
    Clip();
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    // The rectangle drawing was restricted to before.
    const SDL_Rect& previous() const { return previous_; }
    void set(const SDL_Rect& area);

private:
    SDL_Surface* screen_;
    SDL_Rect previous_{0, 0, 0, 0};
};

}  // namespace piq::draw
