// JPEG straight into RGBA (see jpeg_rgba.hpp).
#include "image/jpeg_rgba.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace piq::image {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decoding function. Warnings (corrupt data
// that libjpeg decodes around) are not printed.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jump_back(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void stay_quiet(j_common_ptr, int) {}

// Decodes into the surface that make_rgba_surface gave. No object with a
// destructor lives in this frame, so that the jump back skips none.
bool decode_into(const unsigned char* data, std::size_t size, SDL_Surface** out)
{
    jpeg_decompress_struct info;
    ErrorJump error;
    SDL_Surface* volatile surface = nullptr;
    // Null when libjpeg cannot be opened (see image_on_demand.cpp).
    info.err = jpeg_std_error(&error.manager);
    if (!info.err) return false;
    error.manager.error_exit = jump_back;
    error.manager.emit_message = stay_quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
#if defined(JCS_EXTENSIONS)
    // R, G, B, A bytes in memory, alpha opaque: the library's format.
    info.out_color_space = JCS_EXT_RGBA;
#else
    info.out_color_space = JCS_RGB;
#endif
    jpeg_start_decompress(&info);
    surface = make_rgba_surface(static_cast<int>(info.output_width), static_cast<int>(info.output_height)).release();
    if (!surface) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<std::size_t>(info.output_scanline) * surface->pitch;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
#if !defined(JCS_EXTENSIONS)
        // R, G, B at the start of the row, spread to four bytes from the
        // end so that nothing is overwritten before it is read.
        for (int x = static_cast<int>(info.output_width) - 1; x >= 0; --x) {
            row[x * 4 + 3] = 255;
            row[x * 4 + 2] = row[x * 3 + 2];
            row[x * 4 + 1] = row[x * 3 + 1];
            row[x * 4] = row[x * 3];
        }
#endif
    }
    const bool whole = info.output_scanline == info.output_height;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!whole) {
        SDL_FreeSurface(surface);
        return false;
    }
    *out = surface;
    return true;
}

}  // namespace

SurfacePtr decode_jpeg_rgba(const unsigned char* data, std::size_t size)
{
    SDL_Surface* surface = nullptr;
    if (!decode_into(data, size, &surface)) return nullptr;
    return SurfacePtr(surface);
}

}  // namespace piq::image
