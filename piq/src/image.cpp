// Images: loaded by SDL_image from PNG or JPEG files, held as 32-bit RGBA with
// straight (not premultiplied) alpha, drawn by per-pixel alpha blending,
// scaled with SDL_gfx's smoothing zoom.
#include <SDL/SDL_image.h>
#include <SDL/SDL_rotozoom.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "state.hpp"

namespace piq {

namespace {

// Larger pictures are refused: a header that claims more is a damaged or
// hostile file, and decoding it would ask for gigabytes.
constexpr long long max_side = 16384;
constexpr long long max_pixels = 32LL * 1024 * 1024;
constexpr long long max_file_bytes = 1LL << 30;

bool acceptable_size(long long width, long long height)
{
    return width > 0 && height > 0 && width <= max_side && height <= max_side &&
           width * height <= max_pixels;
}

unsigned be16(const unsigned char* p) { return static_cast<unsigned>(p[0]) << 8 | p[1]; }
unsigned long be32(const unsigned char* p)
{
    return static_cast<unsigned long>(p[0]) << 24 | static_cast<unsigned long>(p[1]) << 16 |
           static_cast<unsigned long>(p[2]) << 8 | p[3];
}

enum class Kind { png, jpeg };

// Checks what SDL_image cannot be trusted with: the signature, the size the
// header announces, and that the file is whole (SDL_image decodes a
// truncated JPEG as a picture whose missing part is grey). An empty text
// means the file may go to the decoder.
std::string check_png(const std::vector<unsigned char>& d)
{
    // Signature, then the IHDR chunk first: length 13, width, height.
    if (d.size() < 8 + 8 + 13 + 4) return "not a complete PNG file";
    if (std::memcmp(d.data() + 12, "IHDR", 4) != 0) return "PNG file without a header chunk";
    if (!acceptable_size(be32(d.data() + 16), be32(d.data() + 20)))
        return "PNG picture of unacceptable dimensions";
    // Walk the chunks: a whole file ends with IEND, each chunk within it.
    std::size_t pos = 8;
    while (pos + 12 <= d.size()) {
        unsigned long length = be32(d.data() + pos);
        if (length > d.size() - pos - 12) return "truncated PNG file";
        if (std::memcmp(d.data() + pos + 4, "IEND", 4) == 0) return "";
        pos += 12 + length;
    }
    return "truncated PNG file";
}

std::string check_jpeg(const std::vector<unsigned char>& d)
{
    // Segments after SOI until the start of scan; the frame header gives the
    // size.
    std::size_t pos = 2;
    bool sized = false;
    while (pos + 4 <= d.size()) {
        if (d[pos] != 0xFF) return "damaged JPEG file";
        unsigned char marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        unsigned length = be16(d.data() + pos + 2);
        if (length < 2 || pos + 2 + length > d.size()) return "truncated JPEG file";
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
        if (frame) {
            if (length < 8) return "damaged JPEG file";
            if (!acceptable_size(be16(d.data() + pos + 7), be16(d.data() + pos + 5)))
                return "JPEG picture of unacceptable dimensions";
            sized = true;
        }
        pos += 2 + length;
        if (marker == 0xDA) break;
    }
    if (!sized) return "JPEG file without a frame header";
    // A whole file has an end-of-image marker after its first scan. In the
    // entropy-coded data a 0xFF byte is always followed by 0x00 or a restart
    // marker, so the first FF D9 there is that marker; data may follow it
    // (some cameras append their own).
    for (std::size_t i = pos; i + 1 < d.size(); ++i)
        if (d[i] == 0xFF && d[i + 1] == 0xD9) return "";
    return "truncated JPEG file";
}

// Keeps the decoders' own diagnostics (libpng writes its errors on standard
// error) off the program's standard error while it lives.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = dup(2);
        int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, 2);
        if (null_fd >= 0) close(null_fd);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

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

Uint32* row_of(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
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

Sint16 c16(long v) { return static_cast<Sint16>(std::clamp<long>(v, -32768, 32767)); }

#if defined(__SSE2__)
// Blends one row of the library's RGBA pixels (R, G, B, A bytes in memory)
// over a row of a 32-bit buffer whose colour bytes are B, G, R (swap_rb) or
// R, G, B in memory, four pixels at a time, with the same arithmetic as the
// per-pixel path: (s*a + t*(255-a) + 127) / 255 per component, exact; the
// buffer's alpha bits set as SDL_MapRGB sets them (dst_alpha), and pixels of
// alpha 0 left exactly as they were. Returns how many pixels it did (a
// multiple of four); the caller does the rest.
template <bool swap_rb>
int blend_row_sse2(const Uint32* in, Uint32* out, int n, Uint32 dst_alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i dalpha = _mm_set1_epi32(static_cast<int>(dst_alpha));
    const __m128i c255 = _mm_set1_epi16(255), c127 = _mm_set1_epi16(127);
    const __m128i div = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i green = _mm_set1_epi32(0x0000FF00), low = _mm_set1_epi32(0x000000FF);
    auto order = [&](__m128i v) {  // source byte order to the buffer's
        if (!swap_rb) return v;
        return _mm_or_si128(_mm_and_si128(v, green),
                            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                         _mm_and_si128(_mm_srli_epi32(v, 16), low)));
    };
    // Per 16-bit lane: s*a + t*(255-a) + 127, divided by 255 exactly
    // (x * 0x8081 >> 23 equals x / 255 for every x up to 65535).
    auto mix = [&](__m128i s16, __m128i t16, __m128i a16) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16),
                                                _mm_mullo_epi16(t16, _mm_sub_epi16(c255, a16))),
                                  c127);
        return _mm_srli_epi16(_mm_mulhi_epu16(x, div), 7);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i a = _mm_and_si128(src, amask);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i s = order(src);
        __m128i result;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, amask)) == 0xFFFF) {
            result = _mm_or_si128(_mm_and_si128(s, rgb), dalpha);
        } else {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            // Each pixel's alpha spread over its four 16-bit lanes.
            const __m128i a32 = _mm_srli_epi32(src, 24);
            const __m128i a_lo = _mm_shufflelo_epi16(_mm_shufflehi_epi16(_mm_unpacklo_epi32(a32, a32), 0), 0);
            const __m128i a_hi = _mm_shufflelo_epi16(_mm_shufflehi_epi16(_mm_unpackhi_epi32(a32, a32), 0), 0);
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(t, zero), a_lo);
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(t, zero), a_hi);
            result = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(lo, hi), rgb), dalpha);
            // Pixels of alpha 0 keep the buffer's pixel whole.
            result = _mm_or_si128(_mm_and_si128(clear, t), _mm_andnot_si128(clear, result));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
    return i;
}
#endif

}  // namespace

}  // namespace piq

extern "C" {

PIQ_Image PIQ_load_image(const char* path)
{
    if (!path) {
        piq::set_error("PIQ_load_image: no path given");
        return nullptr;
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in) {
        piq::set_file_error(path, "cannot open the file");
        return nullptr;
    }
    // The decoders read from memory, whose size SDL counts in an int; no
    // picture within the size limit needs a file near that.
    if (std::filesystem::file_size(path, ec) > static_cast<std::uintmax_t>(piq::max_file_bytes)) {
        piq::set_file_error(path, "file too large for a picture");
        return nullptr;
    }
    std::vector<unsigned char> data;
    try {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        piq::set_file_error(path, "cannot read the file");
        return nullptr;
    }
    static const unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string problem;
    if (data.size() >= 8 && std::memcmp(data.data(), png_signature, 8) == 0)
        problem = piq::check_png(data);
    else if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        problem = piq::check_jpeg(data);
    else
        problem = data.empty() ? "empty file" : "neither a PNG nor a JPEG file";
    if (!problem.empty()) {
        piq::set_file_error(path, problem);
        return nullptr;
    }

    piq::SurfacePtr decoded;
    {
        piq::QuietStderr quiet;
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        if (rw) decoded.reset(IMG_Load_RW(rw, 1));
    }
    if (!decoded) {
        piq::set_file_error(path, std::string("cannot decode the picture: ") + IMG_GetError());
        return nullptr;
    }
    piq::SurfacePtr rgba = piq::to_rgba(decoded.get());
    if (!rgba) {
        piq::set_file_error(path, "not enough memory for the picture");
        return nullptr;
    }
    auto* image = new (std::nothrow) PIQ_Image_t{std::move(rgba)};
    if (!image) piq::set_file_error(path, "not enough memory for the picture");
    return image;
}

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

void PIQ_draw_image(PIQ_Image image, int x, int y)
{
    SDL_Surface* screen = piq::state().screen;
    if (!image || !image->surface || !screen) return;
    SDL_Surface* src = image->surface.get();
    // The part of the image that lands inside the buffer's clip rectangle.
    const SDL_Rect& clip = screen->clip_rect;
    const long long x0 = std::max<long long>(x, clip.x), y0 = std::max<long long>(y, clip.y);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + src->w, clip.x + clip.w);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + src->h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    if (screen->format->BytesPerPixel != 4) {
        SDL_Rect where{piq::c16(x), piq::c16(y), 0, 0};
        SDL_BlitSurface(src, nullptr, screen, &where);
        return;
    }
    // Each pixel mixed by its own alpha, rounded to the nearest: 255 covers
    // exactly, 0 leaves the buffer as it was. (SDL's own alpha blit is off
    // by one at full opacity.)
    if (SDL_LockSurface(screen) != 0) return;
    // The formats' fields, read once: the stores into the buffer could alias
    // them and would otherwise force the compiler to reload them per pixel.
    const SDL_PixelFormat& f = *src->format;
    const Uint32 am = f.Amask, rm = f.Rmask, gm = f.Gmask, bm = f.Bmask;
    const Uint8 as = f.Ashift, rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
    const SDL_PixelFormat& d = *screen->format;
    const Uint32 drm = d.Rmask, dgm = d.Gmask, dbm = d.Bmask, dam = d.Amask;
    const Uint8 drs = d.Rshift, dgs = d.Gshift, dbs = d.Bshift;
    const Uint8 drl = d.Rloss, dgl = d.Gloss, dbl = d.Bloss;
    // SDL_MapRGB of a format without a palette, inline.
    auto map = [=](Uint32 r, Uint32 g, Uint32 b) {
        return (r >> drl) << drs | (g >> dgl) << dgs | (b >> dbl) << dbs | dam;
    };
    const int w = static_cast<int>(x1 - x0);
    // The common cases go four pixels at a time: the library's own RGBA
    // bytes over a buffer of 8-bit components in B, G, R (1) or R, G, B (2)
    // byte order, little-endian.
    int fast = 0;
#if defined(__SSE2__) && SDL_BYTEORDER == SDL_LIL_ENDIAN
    if (rm == 0x000000FF && gm == 0x0000FF00 && bm == 0x00FF0000 && am == 0xFF000000 &&
        drl == 0 && dgl == 0 && dbl == 0 && dgm == 0x0000FF00 && (dam == 0 || dam == 0xFF000000)) {
        if (drm == 0x00FF0000 && dbm == 0x000000FF) fast = 1;
        if (drm == 0x000000FF && dbm == 0x00FF0000) fast = 2;
    }
#endif
    for (long long py = y0; py < y1; ++py) {
        const Uint32* in = piq::row_of(src, static_cast<int>(py - y)) + (x0 - x);
        Uint32* out = piq::row_of(screen, static_cast<int>(py)) + x0;
        int i = 0;
#if defined(__SSE2__)
        if (fast == 1) i = piq::blend_row_sse2<true>(in, out, w, dam);
        if (fast == 2) i = piq::blend_row_sse2<false>(in, out, w, dam);
#endif
        for (; i < w; ++i) {
            const Uint32 p = in[i];
            const Uint32 a = (p & am) >> as;
            if (a == 0) continue;
            const Uint32 sr = (p & rm) >> rs, sg = (p & gm) >> gs, sb = (p & bm) >> bs;
            if (a == 255) {
                out[i] = map(sr, sg, sb);
                continue;
            }
            const Uint32 q = out[i];
            auto mix = [a](Uint32 s, Uint32 t) { return (s * a + t * (255 - a) + 127) / 255; };
            const Uint32 dr = ((q & drm) >> drs) << drl;
            const Uint32 dg = ((q & dgm) >> dgs) << dgl;
            const Uint32 db = ((q & dbm) >> dbs) << dbl;
            out[i] = map(mix(sr, dr), mix(sg, dg), mix(sb, db));
        }
    }
    SDL_UnlockSurface(screen);
}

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
    if (!piq::acceptable_size(w, h)) {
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
    if (!image || !image->surface || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = image->surface.get();
    const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + width, s->w);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + height, s->h);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    piq::SurfacePtr part = piq::make_rgba_surface(w, h);
    if (!part) {
        piq::set_error("PIQ_copy_partial_image: not enough memory");
        return nullptr;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(piq::row_of(part.get(), row), piq::row_of(s, static_cast<int>(y0) + row) + x0,
                    static_cast<std::size_t>(w) * 4);
    return new (std::nothrow) PIQ_Image_t{std::move(part)};
}

}  // extern "C"
