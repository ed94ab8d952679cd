// Images: held as 32-bit RGBA with straight (not premultiplied) alpha. JPEG
// files are decoded by libjpeg straight into it, PNG files by SDL_image and
// their rows converted. Drawn by per-pixel alpha blending, resized by the
// library's resampler (pixels.hpp).
#include "image/image.hpp"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/files.hpp"
#include "draw/draw.hpp"
#include "pure/limits.hpp"
#include "pure/formats/formats.hpp"
#include "core/handles.hpp"
#include "image/jpeg_rgba.hpp"
#include "core/misuse.hpp"
#include "pure/resample.hpp"
#include "core/guard.hpp"
#include "window/window.hpp"

namespace piq::image {

namespace {

using limits::max_file_bytes;

// Gives the raw pixel number in the surface's own format, not its colour, so that it can be
// compared with a colour key. The coordinates are not checked, and a surface that needs locking
// must already be locked.
Uint32 read_pixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    // No integer type is three bytes wide, so the number is put together in the host's byte order,
    // as masks and keys expect. The bytes 11 22 33 (hex) give 0x332211 on a little-endian host and
    // 0x112233 on a big-endian one.
    case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
#else
        return p[0] | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
#endif
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// A copy of any other surface in the library's RGBA format, by SDL, the
// colour key turned into alpha 0 as well.
SurfacePtr to_rgba_by_sdl(SDL_Surface* source, SurfacePtr result)
{
    // Flag and key are saved first, because switching the key off below wipes them from the
    // surface.
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    const Uint32 key = source->format->colorkey;
    // Without its key SDL_ConvertSurface copies every pixel as it is, alpha
    // included (with it, keyed pixels would lose their colour).
    if (keyed) SDL_SetColorKey(source, 0, 0);
    // Only the format of result is used here; SDL allocates a new surface for the pixels.
    SurfacePtr converted(SDL_ConvertSurface(source, result->format, SDL_SWSURFACE | SDL_SRCALPHA));
    if (!converted) return nullptr;
    // A second pass compares the source pixels, still in their own format, with the saved key.
    // Clearing only the alpha bits keeps the colour underneath.
    if (keyed && SDL_LockSurface(source) == 0) {
        const Uint32 amask = converted->format->Amask;
        for (int y = 0; y < source->h; ++y) {
            Uint32* row = row_of(converted.get(), y);
            for (int x = 0; x < source->w; ++x)
                if (read_pixel(source, x, y) == key) row[x] &= ~amask;
        }
        SDL_UnlockSurface(source);
    }
    SDL_SetAlpha(converted.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return converted;
}

// Where a decoded surface keeps each channel, for the row conversion; false
// for a layout it does not know (then SDL converts).
bool layout_of(const SDL_Surface* s, pixels::Layout& l)
{
    const SDL_PixelFormat* f = s->format;
    l.bytes_per_pixel = f->BytesPerPixel;
    // A key can use all 32 bits, so it is widened to leave -1 free for "no key".
    l.key = (s->flags & SDL_SRCCOLORKEY) ? static_cast<long long>(f->colorkey) : -1;
    // Palette pixels have no channel positions to find; to_rgba fills in the colours afterwards.
    if (f->BytesPerPixel == 1) {
        if (!f->palette) return false;
        static_assert(sizeof(SDL_Color) == 4);
        return true;
    }
    // Pixels of two bytes pack channels into parts of bytes, which this layout cannot express.
    if (f->BytesPerPixel != 3 && f->BytesPerPixel != 4) return false;
    // A channel is a whole byte of the pixel; its place in memory follows
    // from its mask and the host's byte order.
    auto byte_of = [&](Uint32 mask, int& at) {
        // Tries each byte position until the mask fits. For four-byte pixels, the mask 0x00FF0000
        // is byte 2 on a little-endian host and byte 1 on a big-endian one. A mask narrower than
        // eight bits matches nowhere, and the layout is refused.
        for (int b = 0; b < f->BytesPerPixel; ++b) {
            const int shift = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 8 * (f->BytesPerPixel - 1 - b) : 8 * b;
            if (mask == 0xFFu << shift) {
                at = b;
                return true;
            }
        }
        return false;
    };
    if (!byte_of(f->Rmask, l.red) || !byte_of(f->Gmask, l.green) || !byte_of(f->Bmask, l.blue)) return false;
    // Stays -1 when the surface has no alpha mask.
    l.alpha = -1;
    if (f->Amask && !byte_of(f->Amask, l.alpha)) return false;
    // A key compares with the pixel read as a little-endian number.
    if (l.key >= 0 && SDL_BYTEORDER == SDL_BIG_ENDIAN) return false;
    return true;
}

// The decoded picture in the library's RGBA format, converted row by row;
// a colour key (SDL_image gives one for a PNG with a single transparent
// colour) becomes alpha 0, the colour kept.
SurfacePtr to_rgba(SDL_Surface* source)
{
    // Made before the layout is known because both ways need it: as the target of the row
    // conversion, or for its format in SDL's conversion.
    SurfacePtr result = make_rgba_surface(source->w, source->h);
    if (!result) return nullptr;
    pixels::Layout layout;
    if (!layout_of(source, layout)) return to_rgba_by_sdl(source, std::move(result));
    // Three bytes for each of 256 possible indexes, so any one-byte pixel stays inside the array;
    // entries the surface does not define remain black. The layout points into this array, which
    // therefore has to live until the last row is converted.
    std::uint8_t palette[256 * 3] = {};
    if (layout.bytes_per_pixel == 1) {
        const SDL_Palette* p = source->format->palette;
        for (int i = 0; i < std::min(p->ncolors, 256); ++i) {
            palette[i * 3] = p->colors[i].r;
            palette[i * 3 + 1] = p->colors[i].g;
            palette[i * 3 + 2] = p->colors[i].b;
        }
        layout.palette = palette;
    }
    // For a surface that must be locked, the pixel pointer is valid only between lock and unlock,
    // so the whole loop runs inside them.
    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) != 0) return nullptr;
    // Rows are found by pitch, since a row may be padded beyond its pixels. The product is
    // computed in the wider type so that it does not overflow an int.
    for (int y = 0; y < source->h; ++y)
        pixels::convert_row(static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch,
                            layout, reinterpret_cast<std::uint8_t*>(row_of(result.get(), y)), source->w);
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
    SDL_SetAlpha(result.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return result;
}

}  // namespace

// Reads the whole file, checks its structure, then decodes it. Each failure records an error for
// the path and gives null.
Ptr load(const char* path)
{
    if (!path) {
        set_error("PIQ_load_image: no path given");
        return nullptr;
    }
    auto data = files::read(path, max_file_bytes);
    if (!data) {
        set_file_error(path, data.why().text());
        return nullptr;
    }
    // A Reason that tests true means refusal. This has to come before both decoders, so that they
    // get only bytes that passed.
    if (Reason problem = formats::check_picture(*data)) {
        set_file_error(path, problem.text());
        return nullptr;
    }
    // A JPEG goes straight into RGBA; one that libjpeg cannot give that way
    // takes the general way, through SDL_image.
    if (formats::is_jpeg(*data)) {
        // An empty result is not an error yet: control falls through to SDL_image, and only its
        // failure is reported.
        if (SurfacePtr rgba = decode_jpeg_rgba(data->data(), data->size())) {
            SDL_SetAlpha(rgba.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
            Ptr image(new (std::nothrow) PIQ_Image_t{std::move(rgba)});
            if (!image) set_file_error(path, "not enough memory for the picture");
            return image;
        }
    }
    SurfacePtr decoded;
    {
        // libpng writes its errors on standard error.
        QuietStderr quiet;
        // The stream reads the bytes in place, so data must outlive the decoding. The cast relies
        // on max_file_bytes keeping the size within an int.
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        // The 1 makes SDL_image close the stream, whether decoding succeeds or not.
        if (rw) decoded.reset(IMG_Load_RW(rw, 1));
    }
    if (!decoded) {
        set_file_error(path, std::string("cannot decode the picture: ") + IMG_GetError());
        return nullptr;
    }
    SurfacePtr rgba = to_rgba(decoded.get());
    // A failed conversion and a failed allocation both end as a null image, so one message covers
    // them.
    Ptr image(rgba ? new (std::nothrow) PIQ_Image_t{std::move(rgba)} : nullptr);
    if (!image) set_file_error(path, "not enough memory for the picture");
    return image;
}

// Copies the part of the rectangle that overlaps the picture, so the result may be smaller than
// asked for. An empty size or no overlap gives null without recording an error.
Ptr copy_part(const PIQ_Image_t& image, int x, int y, int width, int height)
{
    if (!image.surface || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = image.surface.get();
    // The rectangle is clipped in long long because x + width may overflow an int. With x = -5,
    // width = 20 and a picture 100 wide, x0 is 0 and x1 is 15, so 15 columns are copied.
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + width, s->w);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + height, s->h);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    SurfacePtr part = make_rgba_surface(w, h);
    if (!part) {
        set_error("PIQ_copy_partial_image: not enough memory");
        return nullptr;
    }
    // Copied row by row because the two surfaces may differ in pitch. The offset x0 counts pixels,
    // the length counts bytes, four per pixel; alpha is copied unblended.
    for (int row = 0; row < h; ++row)
        std::memcpy(row_of(part.get(), row), row_of(s, static_cast<int>(y0) + row) + x0,
                    static_cast<std::size_t>(w) * 4);
    return Ptr(new (std::nothrow) PIQ_Image_t{std::move(part)});
}

void draw(const PIQ_Image_t* image, int x, int y)
{
    if (image && image->surface) draw::blend_rgba(image->surface.get(), x, y);
}

}  // namespace piq::image

extern "C" {

PIQ_Image PIQ_load_image(const char* path)
{
    return piq::guarded("PIQ_load_image", nullptr, [&]() -> PIQ_Image {
        if (!piq::misuse::need_text("PIQ_load_image", "path", path, "it returned NULL")) return nullptr;
        // release() hands ownership to the caller's handle, which lives until PIQ_free_image.
        return piq::handles::given(piq::handles::Kind::image, piq::image::load(path).release());
    });
}

void PIQ_free_image(PIQ_Image image)
{
    piq::guarded("PIQ_free_image", [&] {
        // The delete depends on remove accepting the handle, so a pointer it rejects is never
        // deleted.
        if (piq::handles::remove(piq::handles::Kind::image, image, "PIQ_free_image")) delete image;
    });
}

void PIQ_get_image_size(PIQ_Image image, int* width, int* height)
{
    piq::guarded("PIQ_get_image_size", [&] {
        // A null image skips the handle check and simply measures 0 x 0. A rejected handle is
        // replaced by null so that the code below does not dereference it.
        if (image && !piq::handles::usable(piq::handles::Kind::image, image, "PIQ_get_image_size", "it gave 0 x 0")) image = nullptr;
        int w = 0, h = 0;
        if (image && image->surface) {
            w = image->surface->w;
            h = image->surface->h;
        }
        // Either output may be null when the caller wants only the other.
        if (width) *width = w;
        if (height) *height = h;
    });
}

void PIQ_draw_image(PIQ_Image image, int x, int y)
{
    piq::guarded("PIQ_draw_image", [&] {
        // The window test runs first; the handle is looked at only if it passes.
        if (piq::window::drawing("PIQ_draw_image") &&
            piq::handles::usable(piq::handles::Kind::image, image, "PIQ_draw_image", "nothing was drawn"))
            piq::image::draw(image, x, y);
    });
}

void PIQ_resize_image_with_proportions(PIQ_Image image, int width, int height)
{
    piq::guarded("PIQ_resize_image_with_proportions", [&] {
        if (!piq::handles::usable(piq::handles::Kind::image, image, "PIQ_resize_image_with_proportions", "nothing was changed") || !image->surface)
            return;
        SDL_Surface* s = image->surface.get();
        const long long w0 = s->w, h0 = s->h;
        // A negative side means "no bound". With both sides free, or either one zero, the picture
        // stays as it is.
        const bool free_w = width < 0, free_h = height < 0;
        if ((free_w && free_h) || width == 0 || height == 0) return;
        // The side that binds first sets the scale; the other follows, rounded
        // (never beyond its own bound) and at least one pixel.
        long long w, h;
        // Compares width / w0 with height / h0 by cross-multiplying, which avoids fractions. For
        // 400 x 300 into 200 x 200, 60000 <= 80000, so the width binds and the result is 200 x
        // 150.
        if (free_h || (!free_w && width * h0 <= height * w0)) {
            w = width;
            // Adding half the divisor rounds to the nearest pixel. A 1000 x 1 picture brought to
            // width 100 would get height 1200 / 2000 = 0, which max raises to 1.
            h = std::max(1LL, (h0 * width * 2 + w0) / (2 * w0));
        } else {
            // The mirrored case: 300 x 600 into 200 x 200 is bound by its height and becomes 100 x
            // 200.
            h = height;
            w = std::max(1LL, (w0 * height * 2 + h0) / (2 * h0));
        }
        if (w == w0 && h == h0) return;
        // Checked on the computed size, since a free side can grow far beyond the one given. The
        // casts to int below rely on it.
        if (!piq::formats::acceptable_picture_size(w, h)) {
            piq::set_error("PIQ_resize_image_with_proportions: the size asked for is too large");
            return;
        }
        // Resampled straight into the new picture.
        piq::SurfacePtr result = piq::make_rgba_surface(static_cast<int>(w), static_cast<int>(h));
        // The old picture is only read here, so a failure leaves the image unchanged.
        if (!result || !piq::pixels::resample({static_cast<const std::uint8_t*>(s->pixels), s->pitch, s->w, s->h},
                                              {static_cast<std::uint8_t*>(result->pixels), result->pitch,
                                               result->w, result->h})) {
            piq::set_error("PIQ_resize_image_with_proportions: not enough memory");
            return;
        }
        SDL_SetAlpha(result.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
        // Replaces the surface inside the same image, so the caller's handle stays good. The old
        // surface is released here, and s must not be used afterwards.
        image->surface = std::move(result);
    });
}

// Gives every pixel the same alpha, replacing what was there, so pixels that were transparent
// become visible too if alpha is above 0.
void PIQ_set_alpha_on_image(int alpha, PIQ_Image image)
{
    piq::guarded("PIQ_set_alpha_on_image", [&] {
        if (!piq::handles::usable(piq::handles::Kind::image, image, "PIQ_set_alpha_on_image", "nothing was changed") || !image->surface)
            return;
        SDL_Surface* s = image->surface.get();
        const Uint32 amask = s->format->Amask;
        // Clamped first so that the value cannot spill into the colour bits: 300 becomes 255 and
        // -20 becomes 0, then it is shifted to the alpha position.
        const Uint32 value = static_cast<Uint32>(std::clamp(alpha, 0, 255)) << s->format->Ashift;
        if (SDL_LockSurface(s) != 0) return;
        for (int y = 0; y < s->h; ++y) {
            Uint32* row = piq::row_of(s, y);
            for (int x = 0; x < s->w; ++x) row[x] = (row[x] & ~amask) | value;
        }
        SDL_UnlockSurface(s);
    });
}

// Returns 0 on success. On -1 the outputs are left untouched, so callers must test the result
// before using them.
int PIQ_get_pixel_on_image(PIQ_Image image, int x, int y, int* red, int* green, int* blue, int* alpha)
{
    return piq::guarded("PIQ_get_pixel_on_image", -1, [&]() -> int {
        if (!piq::handles::usable(piq::handles::Kind::image, image, "PIQ_get_pixel_on_image", "it returned -1") || !image->surface)
            return -1;
        SDL_Surface* s = image->surface.get();
        // The row is indexed with x directly below, so the coordinates have to be ruled in first.
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
        Uint8 r, g, b, a;
        SDL_GetRGBA(piq::row_of(s, y)[x], s->format, &r, &g, &b, &a);
        // Each output is optional; a null pointer skips that channel.
        if (red) *red = r;
        if (green) *green = g;
        if (blue) *blue = b;
        if (alpha) *alpha = a;
        return 0;
    });
}

PIQ_Image PIQ_copy_partial_image(PIQ_Image image, int x, int y, int width, int height)
{
    return piq::guarded("PIQ_copy_partial_image", nullptr, [&]() -> PIQ_Image {
        if (!piq::handles::usable(piq::handles::Kind::image, image, "PIQ_copy_partial_image", "it returned NULL")) return nullptr;
        // The copy has its own pixels and handle, so it must be freed separately and outlives the
        // original.
        return piq::handles::given(piq::handles::Kind::image, piq::image::copy_part(*image, x, y, width, height).release());
    });
}

}  // extern "C"
