// SDL_image, opened when a program first loads a picture (see
// on_demand.hpp). Without it, decoding fails with the reason in
// IMG_GetError.
#include <SDL/SDL_image.h>

#include "platform/on_demand.hpp"

namespace {
piq::OnDemandLibrary image("libSDL_image-1.2.so.0");
}

extern "C" SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc)
{
    PIQ_ON_DEMAND(image, IMG_Load_RW);
    if (real) return real(src, freesrc);
    if (src && freesrc) SDL_RWclose(src);
    return nullptr;
}

// libjpeg, for the JPEG pictures decoded straight into RGBA (jpeg_rgba.cpp).
// Without it, that decoding fails at its first call and SDL_image decodes
// the picture instead.
#include <cstdio>

#include <jpeglib.h>

namespace {
piq::OnDemandLibrary jpeg("libjpeg.so.62");
}

// The one call that cannot fail: it gives null when libjpeg is missing, and
// jpeg_rgba.cpp then does not decode.
extern "C" struct jpeg_error_mgr* jpeg_std_error(struct jpeg_error_mgr* err)
{
    PIQ_ON_DEMAND(jpeg, jpeg_std_error);
    return real ? real(err) : nullptr;
}

// The others are reached only after jpeg_std_error succeeded.
extern "C" void jpeg_CreateDecompress(j_decompress_ptr cinfo, int version, size_t structsize)
{
    PIQ_ON_DEMAND(jpeg, jpeg_CreateDecompress);
    real(cinfo, version, structsize);
}

extern "C" void jpeg_mem_src(j_decompress_ptr cinfo, const unsigned char* buffer, unsigned long size)
{
    PIQ_ON_DEMAND(jpeg, jpeg_mem_src);
    real(cinfo, buffer, size);
}

extern "C" int jpeg_read_header(j_decompress_ptr cinfo, boolean require_image)
{
    PIQ_ON_DEMAND(jpeg, jpeg_read_header);
    return real(cinfo, require_image);
}

extern "C" boolean jpeg_start_decompress(j_decompress_ptr cinfo)
{
    PIQ_ON_DEMAND(jpeg, jpeg_start_decompress);
    return real(cinfo);
}

extern "C" JDIMENSION jpeg_read_scanlines(j_decompress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION max_lines)
{
    PIQ_ON_DEMAND(jpeg, jpeg_read_scanlines);
    return real(cinfo, scanlines, max_lines);
}

extern "C" boolean jpeg_finish_decompress(j_decompress_ptr cinfo)
{
    PIQ_ON_DEMAND(jpeg, jpeg_finish_decompress);
    return real(cinfo);
}

extern "C" void jpeg_destroy_decompress(j_decompress_ptr cinfo)
{
    PIQ_ON_DEMAND(jpeg, jpeg_destroy_decompress);
    real(cinfo);
}
