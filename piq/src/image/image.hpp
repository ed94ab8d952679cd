// The image family: pictures held as 32-bit RGBA with straight alpha.
#pragma once

#include <memory>

#include "surface/surface.hpp"

// An image handle.
struct PIQ_Image_t {
    piq::SurfacePtr surface;  // 32-bit RGBA (make_rgba_surface's format)
};

namespace piq::image {

using Ptr = std::unique_ptr<PIQ_Image_t>;

// Loads a PNG or JPEG file; null, with the reason kept, when it cannot.
Ptr load(const char* path);
// A copy of the part of the image inside the rectangle; null when nothing
// of it is inside (or memory runs out, with the reason kept).
Ptr copy_part(const PIQ_Image_t& image, int x, int y, int width, int height);
// Draws the image by its alpha with its top-left corner at (x, y).
void draw(const PIQ_Image_t* image, int x, int y);

}  // namespace piq::image
