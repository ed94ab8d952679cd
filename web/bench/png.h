// The part of libpng's simplified interface that the sprite workload uses
// to write its picture, for the workload's browser build: emscripten's
// libpng is a port that Debian's emscripten cannot fetch. Writes 8-bit RGBA
// only, uncompressed (stored deflate blocks).
#pragma once

#include <cstdint>

typedef unsigned char png_byte;

#define PNG_IMAGE_VERSION 1
#define PNG_FORMAT_RGBA 3

struct png_image {
    void* opaque;
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t flags;
    std::uint32_t colormap_entries;
    std::uint32_t warning_or_error;
    char message[64];
};

int png_image_write_to_file(png_image* image, const char* file, int convert_to_8bit, const void* buffer,
                            std::int32_t row_stride, const void* colormap);
