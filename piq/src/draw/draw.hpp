// The drawing layer under the C API: everything that puts pixels into the
// window's back buffer goes through it (the PIQ_draw_ functions, texts,
// boxes, input boxes, images, animations). Each call draws nothing when
// there is no window, and a colour of alpha 0 draws nothing.
#pragma once

#include <SDL/SDL.h>

#include "piq.h"
#include "pure/rect.hpp"
#include "surface/surface.hpp"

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
// by its own alpha by the images' rule (blend::image_channel, rounded to the
// nearest): 255 covers exactly, 0 leaves the buffer as it was.
void blend_rgba(SDL_Surface* rgba, int x, int y);

// The part of the rectangle that lies inside the back buffer; false when
// there is no window or nothing of it is inside.
bool on_screen(long long x, long long y, long long width, long long height, Rect& part);

// Restricts drawing into the back buffer to a rectangle for as long as it
// lives (SDL's clip rectangle, which every drawing follows), then puts the
// previous one back. (raster::Target::clip is the rectangle itself, as the
// rasterizers are given it.)
class ScopedClip {
public:
    ScopedClip();
    ~ScopedClip();
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    // The rectangle drawing was restricted to before.
    Rect previous() const { return rect_of(previous_); }
    // The rectangle, within SDL's 16-bit range.
    void set(const Rect& area);

private:
    SDL_Surface* screen_;
    SDL_Rect previous_{0, 0, 0, 0};
};

}  // namespace piq::draw
