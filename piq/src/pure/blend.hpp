// The library's two rules for mixing a colour s of alpha a (0 to 255) into
// a channel value t. Both are kept exactly as programs have always seen them,
// and each has its own place:
//
// - shape_channel, for everything drawn in a colour (points, lines, boxes,
//   circles, polygons, curves: raster.hpp): t + floor((s - t) * a / 256),
//   that is (t * (256 - a) + s * a) >> 8, which two channels of one 32-bit
//   word can compute at once; alpha 255 replaces the value.
// - image_channel, for pictures drawn by their own alpha (images, animation
//   frames, the back buffer's RGBA blend): rounded to the nearest,
//   (s * a + t * (255 - a) + 127) / 255, so that 255 covers exactly and 0
//   leaves the value as it was.
//
// The vector paths (SSE2; wasm's own in the browser build) compute the same
// values; the unit tests (and tests/web/vector_check in the browser) hold
// them to these.
#pragma once

#include <cstdint>

namespace piq::blend {

constexpr std::uint32_t shape_channel(std::uint32_t s, std::uint32_t t, std::uint32_t a)
{
    return a == 255 ? s : (t * (256 - a) + s * a) >> 8;
}

constexpr std::uint32_t image_channel(std::uint32_t s, std::uint32_t t, std::uint32_t a)
{
    return (s * a + t * (255 - a) + 127) / 255;
}

}  // namespace piq::blend
