// JPEG pictures decoded by libjpeg straight into the library's RGBA format,
// each row written where it belongs: no intermediate picture, no
// conversion pass.
#pragma once

#include <cstddef>

#include "surface/surface.hpp"

namespace piq::image {

// The picture of a whole JPEG file, or null when libjpeg cannot give it in
// RGBA (a colour space it does not convert, damaged data): the caller then
// takes the general way.
SurfacePtr decode_jpeg_rgba(const unsigned char* data, std::size_t size);

}  // namespace piq::image
