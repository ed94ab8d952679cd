// Images: loaded by SDL_image from PNG or JPEG files, held as 32-bit RGBA with
// straight (not premultiplied) alpha, drawn by per-pixel alpha blending,
// scaled with SDL_gfx's smoothing zoom.
#include "image.hpp"

#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core.hpp"
#include "files.hpp"
#include "formats/formats.hpp"

namespace piq::image {

namespace {

// The decoders read from memory, whose size SDL counts in an int; no
// picture within the size limit needs a file near that.
constexpr std::uintmax_t max_file_bytes = 1u << 30;

Uint32 read_pixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3:
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
        return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
#else
        return p[0] | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16;
#endif
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// A copy of any surface in the library's RGBA format. A colour key (SDL_image
// gives one for a PNG with a single transparent colour) becomes alpha 0.
SurfacePtr to_rgba(SDL_Surface* source)
{
    SurfacePtr result = make_rgba_surface(source->w, source->h);
    if (!result) return nullptr;
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    const Uint32 key = source->format->colorkey;
    // Without its key SDL_ConvertSurface copies every pixel as it is, alpha
    // included (with it, keyed pixels would lose their colour).
    if (keyed) SDL_SetColorKey(source, 0, 0);
    SurfacePtr converted(SDL_ConvertSurface(source, result->format, SDL_SWSURFACE | SDL_SRCALPHA));
    if (!converted) return nullptr;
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

}  // namespace

Ptr load(const char* path)
{
    if (!path) {
        set_error("PIQ_load_image: no path given");
        return nullptr;
    }
    std::string why;
    auto data = files::read(path, max_file_bytes, why);
    if (!data) {
        set_file_error(path, why);
        return nullptr;
    }
    if (std::string problem = formats::check_picture(*data); !problem.empty()) {
        set_file_error(path, problem);
        return nullptr;
    }
    SurfacePtr decoded;
    {
        // libpng writes its errors on standard error.
        QuietStderr quiet;
        SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        if (rw) decoded.reset(IMG_Load_RW(rw, 1));
    }
    if (!decoded) {
        set_file_error(path, std::string("cannot decode the picture: ") + IMG_GetError());
        return nullptr;
    }
    SurfacePtr rgba = to_rgba(decoded.get());
    Ptr image(rgba ? new (std::nothrow) PIQ_Image_t{std::move(rgba)} : nullptr);
    if (!image) set_file_error(path, "not enough memory for the picture");
    return image;
}

Ptr copy_part(const PIQ_Image_t& image, int x, int y, int width, int height)
{
    if (!image.surface || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = image.surface.get();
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

PIQ_Image PIQ_load_image(const char* path) { return piq::image::load(path).release(); }

void PIQ_free_image(PIQ_Image image) { delete image; }

void PIQ_get_image_size(PIQ_Image image, int* width, int* height)
{
    int w = 0, h = 0;
    if (image && image->surface) {
        w = image->surface->w;
        h = image->surface->h;
    }
    if (width) *width = w;
    if (height) *height = h;
}

void PIQ_draw_image(PIQ_Image image, int x, int y) { piq::image::draw(image, x, y); }

void PIQ_resize_image_with_proportions(PIQ_Image image, int width, int height)
{
    if (!image || !image->surface) return;
    SDL_Surface* s = image->surface.get();
    const long long w0 = s->w, h0 = s->h;
    const bool free_w = width < 0, free_h = height < 0;
    if ((free_w && free_h) || width == 0 || height == 0) return;
    // The side that binds first sets the scale; the other follows, rounded
    // (never beyond its own bound) and at least one pixel.
    long long w, h;
    if (free_h || (!free_w && width * h0 <= height * w0)) {
        w = width;
        h = std::max(1LL, (h0 * width * 2 + w0) / (2 * w0));
    } else {
        h = height;
        w = std::max(1LL, (w0 * height * 2 + h0) / (2 * h0));
    }
    if (w == w0 && h == h0) return;
    if (!piq::formats::acceptable_picture_size(w, h)) {
        piq::set_error("PIQ_resize_image_with_proportions: the size asked for is too large");
        return;
    }
    const double zoom_x = static_cast<double>(w) / static_cast<double>(w0);
    const double zoom_y = static_cast<double>(h) / static_cast<double>(h0);
    piq::SurfacePtr zoomed(zoomSurface(s, zoom_x, zoom_y, SMOOTHING_ON));
    if (!zoomed) {
        piq::set_error("PIQ_resize_image_with_proportions: not enough memory");
        return;
    }
    piq::SurfacePtr result = piq::make_rgba_surface(static_cast<int>(w), static_cast<int>(h));
    if (!result) {
        piq::set_error("PIQ_resize_image_with_proportions: not enough memory");
        return;
    }
    // A raw copy (no blending) into the library's format; zoomSurface's
    // rounding of the size may differ by a pixel, the copy absorbs it.
    SDL_SetAlpha(zoomed.get(), 0, SDL_ALPHA_OPAQUE);
    SDL_FillRect(result.get(), nullptr, 0);
    SDL_BlitSurface(zoomed.get(), nullptr, result.get(), nullptr);
    SDL_SetAlpha(result.get(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    image->surface = std::move(result);
}

void PIQ_set_alpha_on_image(int alpha, PIQ_Image image)
{
    if (!image || !image->surface) return;
    SDL_Surface* s = image->surface.get();
    const Uint32 amask = s->format->Amask;
    const Uint32 value = static_cast<Uint32>(std::clamp(alpha, 0, 255)) << s->format->Ashift;
    if (SDL_LockSurface(s) != 0) return;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = piq::row_of(s, y);
        for (int x = 0; x < s->w; ++x) row[x] = (row[x] & ~amask) | value;
    }
    SDL_UnlockSurface(s);
}

int PIQ_get_pixel_on_image(PIQ_Image image, int x, int y, int* red, int* green, int* blue, int* alpha)
{
    if (!image || !image->surface) return -1;
    SDL_Surface* s = image->surface.get();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
    Uint8 r, g, b, a;
    SDL_GetRGBA(piq::row_of(s, y)[x], s->format, &r, &g, &b, &a);
    if (red) *red = r;
    if (green) *green = g;
    if (blue) *blue = b;
    if (alpha) *alpha = a;
    return 0;
}

PIQ_Image PIQ_copy_partial_image(PIQ_Image image, int x, int y, int width, int height)
{
    if (!image) return nullptr;
    return piq::image::copy_part(*image, x, y, width, height).release();
}

}  // extern "C"
