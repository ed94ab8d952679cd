// Surfaces in memory, blended as on the desktop (see web_surface.h).
#include "web_surface.h"

#ifdef __EMSCRIPTEN__
#include <SDL/SDL_image.h>
#include <emscripten.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A surface and its pixel format in one allocation, with what SDL 1.2
// keeps for a surface beyond the structures' fields.
struct Owned {
    SDL_Surface surface;
    SDL_PixelFormat format;
    Uint8 alpha = SDL_ALPHA_OPAQUE;
    Uint32 key = 0;
};

Owned* owned(SDL_Surface* s) { return reinterpret_cast<Owned*>(s); }


// Shift and loss of a channel from its mask.
void channel(Uint32 mask, Uint8& shift, Uint8& loss)
{
    shift = 0;
    loss = 8;
    if (!mask) return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    loss = static_cast<Uint8>(8 - bits);
}

Uint32& pixel_at(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

Uint8 part(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss)
{
    return static_cast<Uint8>(((pixel & mask) >> shift) << loss);
}

// Clips a rectangle against another: false when nothing is left.
bool intersect(SDL_Rect& r, const SDL_Rect& clip)
{
    const int x1 = std::max<int>(r.x, clip.x), y1 = std::max<int>(r.y, clip.y);
    const int x2 = std::min<int>(r.x + r.w, clip.x + clip.w), y2 = std::min<int>(r.y + r.h, clip.y + clip.h);
    if (x2 <= x1 || y2 <= y1) {
        r.w = r.h = 0;
        return false;
    }
    r.x = static_cast<Sint16>(x1);
    r.y = static_cast<Sint16>(y1);
    r.w = static_cast<Uint16>(x2 - x1);
    r.h = static_cast<Uint16>(y2 - y1);
    return true;
}

// One colour channel of a translucent pixel over another, as SDL does it:
// from the target's value towards the source's by alpha/256.
// (The shift of a negative difference rounds down, as SDL's does.)
Uint32 over(Uint32 s, Uint32 d, Uint32 alpha)
{
    const int moved = (static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(alpha);
    return static_cast<Uint32>(static_cast<int>(d) + (moved >> 8)) & 0xFF;
}

#if defined(__SSE2__)
// Whether a mask is one whole byte of a pixel.
bool byte_mask(Uint32 mask)
{
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

// A row of pixels blended by their own alpha onto a row of the target
// where both have their colours in the same bytes, four pixels at a time,
// with over()'s arithmetic on each byte: opaque pixels copied, others moved
// from the target's value towards theirs by alpha/256 (the low 16 bits of
// the product carry every bit of its shift by 8 that a byte keeps, so the
// 16-bit lanes are exact), the target's other bits kept. Returns how many
// pixels it did (a multiple of four); the caller does the rest. (The
// alpha's place is a constant: a shift by a variable count is a vector of
// four shifts once the browser build maps SSE2 onto wasm.)
template <int alpha_shift>
int blend_row(const Uint32* in, Uint32* out, int n, Uint32 rgb)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi16(0xFF);
    const __m128i opaque = _mm_set1_epi32(0xFF);
    const __m128i colours = _mm_set1_epi32(static_cast<int>(rgb));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i a = _mm_and_si128(_mm_srli_epi32(s, alpha_shift), opaque);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        if (clear == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        __m128i c = s;
        if (_mm_movemask_epi8(full) != 0xFFFF) {
            // Each pixel's alpha in the four 16-bit lanes of its bytes.
            const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            const __m128i a_lo = _mm_unpacklo_epi32(a2, a2), a_hi = _mm_unpackhi_epi32(a2, a2);
            auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
                const __m128i moved = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s16, d16), a16), 8);
                return _mm_and_si128(_mm_add_epi16(d16, moved), low);
            };
            const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a_lo);
            const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a_hi);
            const __m128i mixed = _mm_packus_epi16(lo, hi);
            c = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
        }
        const __m128i result = _mm_or_si128(_mm_and_si128(c, colours), _mm_andnot_si128(colours, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
    return i;
}
#endif

}  // namespace

extern "C" {

SDL_Surface* piq_web_create_surface(Uint32 flags, int width, int height, int depth, Uint32 rmask,
                                    Uint32 gmask, Uint32 bmask, Uint32 amask)
{
    if (depth != 32 || width < 0 || height < 0) {
        SDL_SetError("only 32-bit surfaces are made in the browser build");
        return nullptr;
    }
    auto* o = new (std::nothrow) Owned{};
    if (!o) {
        SDL_SetError("Out of memory");
        return nullptr;
    }
    SDL_PixelFormat& f = o->format;
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = rmask;
    f.Gmask = gmask;
    f.Bmask = bmask;
    f.Amask = amask;
    channel(rmask, f.Rshift, f.Rloss);
    channel(gmask, f.Gshift, f.Gloss);
    channel(bmask, f.Bshift, f.Bloss);
    channel(amask, f.Ashift, f.Aloss);
    SDL_Surface& s = o->surface;
    s.flags = flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY);
    if (amask) s.flags |= SDL_SRCALPHA;
    s.format = &f;
    s.w = width;
    s.h = height;
    s.pitch = static_cast<Uint16>(width * 4);
    s.pixels = std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 1, 4);
    if (!s.pixels) {
        delete o;
        SDL_SetError("Out of memory");
        return nullptr;
    }
    s.clip_rect = SDL_Rect{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
    s.refcount = 1;
    return &s;
}

void piq_web_free_surface(SDL_Surface* s)
{
    if (!s) return;
    std::free(s->pixels);
    delete owned(s);
}

int piq_web_lock_surface(SDL_Surface*) { return 0; }
void piq_web_unlock_surface(SDL_Surface*) {}

SDL_bool piq_web_set_clip_rect(SDL_Surface* s, const SDL_Rect* rect)
{
    if (!s) return SDL_FALSE;
    const SDL_Rect whole{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
    if (!rect) {
        s->clip_rect = whole;
        return SDL_TRUE;
    }
    SDL_Rect r = *rect;
    const bool any = intersect(r, whole);
    s->clip_rect = any ? r : SDL_Rect{0, 0, 0, 0};
    return any ? SDL_TRUE : SDL_FALSE;
}

void piq_web_get_clip_rect(SDL_Surface* s, SDL_Rect* rect)
{
    if (s && rect) *rect = s->clip_rect;
}

int piq_web_set_alpha(SDL_Surface* s, Uint32 flags, Uint8 alpha)
{
    if (!s) return -1;
    owned(s)->alpha = alpha;
    s->flags = (flags & SDL_SRCALPHA) ? (s->flags | SDL_SRCALPHA) : (s->flags & ~SDL_SRCALPHA);
    return 0;
}

int piq_web_set_color_key(SDL_Surface* s, Uint32 flags, Uint32 key)
{
    if (!s) return -1;
    owned(s)->key = key;
#ifdef __EMSCRIPTEN__
    s->format->refcount = static_cast<int>(key);  // read as the format's colour key (web_port.h)
#else
    s->format->colorkey = key;
#endif
    s->flags = (flags & SDL_SRCCOLORKEY) ? (s->flags | SDL_SRCCOLORKEY) : (s->flags & ~SDL_SRCCOLORKEY);
    return 0;
}

Uint32 piq_web_color_key(const SDL_Surface* s) { return reinterpret_cast<const Owned*>(s)->key; }

Uint32 piq_web_map_rgb(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b)
{
    return (Uint32(r >> f->Rloss) << f->Rshift) | (Uint32(g >> f->Gloss) << f->Gshift) |
           (Uint32(b >> f->Bloss) << f->Bshift) | f->Amask;
}

Uint32 piq_web_map_rgba(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return (Uint32(r >> f->Rloss) << f->Rshift) | (Uint32(g >> f->Gloss) << f->Gshift) |
           (Uint32(b >> f->Bloss) << f->Bshift) | ((Uint32(a >> f->Aloss) << f->Ashift) & f->Amask);
}

void piq_web_get_rgba(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
{
    *r = part(pixel, f->Rmask, f->Rshift, f->Rloss);
    *g = part(pixel, f->Gmask, f->Gshift, f->Gloss);
    *b = part(pixel, f->Bmask, f->Bshift, f->Bloss);
    *a = f->Amask ? part(pixel, f->Amask, f->Ashift, f->Aloss) : SDL_ALPHA_OPAQUE;
}

int piq_web_fill_rect(SDL_Surface* s, SDL_Rect* rect, Uint32 pixel)
{
    if (!s) return -1;
    SDL_Rect r = rect ? *rect : SDL_Rect{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
    if (!intersect(r, s->clip_rect)) {
        if (rect) *rect = r;
        return 0;
    }
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(&pixel_at(s, r.x, y), r.w, pixel);
    if (rect) *rect = r;
    return 0;
}

int piq_web_blit(SDL_Surface* src, SDL_Rect* src_rect, SDL_Surface* dst, SDL_Rect* dst_rect)
{
    if (!src || !dst) {
        SDL_SetError("SDL_UpperBlit: passed a NULL surface");
        return -1;
    }
    // The part of the source, then where it lands, clipped by the target's
    // clip rectangle; a cut on one side moves the source's start as well.
    SDL_Rect from = src_rect ? *src_rect : SDL_Rect{0, 0, static_cast<Uint16>(src->w), static_cast<Uint16>(src->h)};
    const SDL_Rect from_before = from;
    intersect(from, SDL_Rect{0, 0, static_cast<Uint16>(src->w), static_cast<Uint16>(src->h)});
    int dx = dst_rect ? dst_rect->x : 0, dy = dst_rect ? dst_rect->y : 0;
    dx += from.x - from_before.x;
    dy += from.y - from_before.y;
    SDL_Rect to{static_cast<Sint16>(dx), static_cast<Sint16>(dy), from.w, from.h};
    if (from.w == 0 || from.h == 0 || !intersect(to, dst->clip_rect)) {
        if (dst_rect) {
            dst_rect->w = 0;
            dst_rect->h = 0;
        }
        return 0;
    }
    from.x = static_cast<Sint16>(from.x + (to.x - dx));
    from.y = static_cast<Sint16>(from.y + (to.y - dy));
    if (dst_rect) *dst_rect = to;

    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const bool per_pixel = (src->flags & SDL_SRCALPHA) && sf->Amask;
    const bool per_surface = (src->flags & SDL_SRCALPHA) && !sf->Amask && owned(src)->alpha != SDL_ALPHA_OPAQUE;
    const bool keyed = (src->flags & SDL_SRCCOLORKEY) && !per_pixel;
    const Uint32 key = owned(src)->key;
    const Uint32 rgb = sf->Rmask | sf->Gmask | sf->Bmask;
    const bool same = sf->Rmask == df->Rmask && sf->Gmask == df->Gmask && sf->Bmask == df->Bmask &&
                      sf->Amask == df->Amask;
    // Between equal formats the copy is the rows' bytes (a surface onto
    // itself keeps the pixel-by-pixel order); with the colours in the same
    // bytes on both sides, the blend by the source's alpha goes a vector at
    // a time.
    if (same && !keyed && !per_pixel && !per_surface && src != dst) {
        for (int y = 0; y < to.h; ++y)
            std::memcpy(&pixel_at(dst, to.x, to.y + y), &pixel_at(src, from.x, from.y + y),
                        static_cast<std::size_t>(to.w) * 4);
        return 0;
    }
#if defined(__SSE2__)
    const bool vectors = per_pixel && sf->Rmask == df->Rmask && sf->Gmask == df->Gmask &&
                         sf->Bmask == df->Bmask && byte_mask(sf->Rmask) && byte_mask(sf->Gmask) &&
                         byte_mask(sf->Bmask) && byte_mask(sf->Amask);
#endif
    for (int y = 0; y < to.h; ++y) {
        int x = 0;
#if defined(__SSE2__)
        if (vectors) {
            const Uint32* in = &pixel_at(src, from.x, from.y + y);
            Uint32* out = &pixel_at(dst, to.x, to.y + y);
            const Uint32 colours = df->Rmask | df->Gmask | df->Bmask;
            switch (sf->Ashift) {
            case 24: x = blend_row<24>(in, out, to.w, colours); break;
            case 16: x = blend_row<16>(in, out, to.w, colours); break;
            case 8: x = blend_row<8>(in, out, to.w, colours); break;
            default: x = blend_row<0>(in, out, to.w, colours); break;
            }
        }
#endif
        for (; x < to.w; ++x) {
            const Uint32 s = pixel_at(src, from.x + x, from.y + y);
            if (keyed && (s & rgb) == (key & rgb)) continue;
            Uint32& d = pixel_at(dst, to.x + x, to.y + y);
            Uint8 sr, sg, sb, sa;
            piq_web_get_rgba(s, sf, &sr, &sg, &sb, &sa);
            if (!per_pixel && !per_surface) {
                // A copy: between equal formats every bit as it is (but for a
                // keyed copy, which goes through the colours), else the
                // source's alpha when both have one, opaque otherwise.
                d = same && !keyed ? s : piq_web_map_rgba(df, sr, sg, sb, sa);
                continue;
            }
            const Uint32 alpha = per_pixel ? sa : owned(src)->alpha;
            if (alpha == 0) continue;
            Uint8 dr, dg, db, da;
            piq_web_get_rgba(d, df, &dr, &dg, &db, &da);
            if (alpha != SDL_ALPHA_OPAQUE) {
                sr = static_cast<Uint8>(over(sr, dr, alpha));
                sg = static_cast<Uint8>(over(sg, dg, alpha));
                sb = static_cast<Uint8>(over(sb, db, alpha));
            }
            // The target's other bits (its alpha) are left as they were.
            d = piq_web_map_rgba(df, sr, sg, sb, 0) | (d & ~(df->Rmask | df->Gmask | df->Bmask));
        }
    }
    return 0;
}

SDL_Surface* piq_web_convert_surface(SDL_Surface* src, const SDL_PixelFormat* f, Uint32 flags)
{
    if (!src || !f) return nullptr;
    SDL_Surface* c = piq_web_create_surface(flags, src->w, src->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!c) return nullptr;
    // Every pixel as it is, alpha included (opaque from a source without);
    // between equal formats, every bit.
    const bool same = src->format->Rmask == f->Rmask && src->format->Gmask == f->Gmask &&
                      src->format->Bmask == f->Bmask && src->format->Amask == f->Amask;
    for (int y = 0; y < src->h; ++y) {
        for (int x = 0; x < src->w; ++x) {
            if (same) {
                pixel_at(c, x, y) = pixel_at(src, x, y);
                continue;
            }
            Uint8 r, g, b, a;
            piq_web_get_rgba(pixel_at(src, x, y), src->format, &r, &g, &b, &a);
            pixel_at(c, x, y) = piq_web_map_rgba(f, r, g, b, a);
        }
    }
    if (!(flags & SDL_SRCALPHA)) c->flags &= ~SDL_SRCALPHA;
    return c;
}

}  // extern "C"

#ifdef __EMSCRIPTEN__
// ---- The window -------------------------------------------------------------------

// The emulation's own, below.
#undef SDL_SetVideoMode

namespace {

SDL_Surface* screen = nullptr;

// What the canvas shows, in the canvas's byte order (R, G, B, A), kept in
// the module's memory so that the canvas is written from it directly. A
// present converts only the changed rectangles into it; the canvas itself
// is written when the program hands control back to the browser, the only
// moments the page can show anything: every present between two of those
// would be overwritten unseen.
std::vector<Uint32> shown;
struct Pending {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the union of what changed since the canvas was written
    bool empty() const { return x0 >= x1 || y0 >= y1; }
} pending;

// Writes the rectangle of the shown pixels into the page's canvas.
EM_JS(void, piq_web_put, (const Uint32* pixels, int width, int height, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    if (!Module.piqContext || Module.piqContext.canvas !== canvas)
        Module.piqContext = canvas.getContext('2d');
    var image = Module.piqImage;
    if (!image || image.width != width || image.height != height || Module.piqImageAt != pixels ||
        Module.piqImageBuffer !== HEAPU8.buffer) {
        image = Module.piqImage =
            new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module.piqImageAt = pixels;
        Module.piqImageBuffer = HEAPU8.buffer;
    }
    Module.piqContext.putImageData(image, 0, 0, x, y, w, h);
});

// 0x00RRGGBB to the canvas's bytes, opaque: a loop the compiler turns
// into vector shuffles where the build has them.
void convert(const SDL_Surface* s, int x0, int y0, int x1, int y1)
{
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + x0;
        Uint32* to = shown.data() + static_cast<std::size_t>(y) * s->w + x0;
        for (int i = 0; i < n; ++i) {
            const Uint32 v = from[i];
            to[i] = 0xFF000000u | ((v >> 16) & 0xFFu) | (v & 0xFF00u) | ((v & 0xFFu) << 16);
        }
    }
}

void present(SDL_Surface* s, int x, int y, int w, int h)
{
    if (!s || s != screen) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, s->w), y1 = std::min(y + h, s->h);
    if (x0 >= x1 || y0 >= y1) return;
    if (shown.size() != static_cast<std::size_t>(s->w) * s->h) {
        shown.assign(static_cast<std::size_t>(s->w) * s->h, 0xFF000000u);
        pending = {0, 0, s->w, s->h};
    }
    convert(s, x0, y0, x1, y1);
    if (pending.empty()) {
        pending = {x0, y0, x1, y1};
    } else {
        pending.x0 = std::min(pending.x0, x0);
        pending.y0 = std::min(pending.y0, y0);
        pending.x1 = std::max(pending.x1, x1);
        pending.y1 = std::max(pending.y1, y1);
    }
}

// Hands control back to the browser for as short a time as it can: a
// message posted to the page itself comes back as soon as the browser has
// done what was waiting (drawing the canvas, delivering input), where a
// timeout of 0 ms, chained as a program's frames chain them, is held back
// at least 4 ms each time. A page the user does not see keeps the timeout,
// which the browser slows down there as it slows down every hidden page.
EM_ASYNC_JS(void, piq_web_yield, (), {
    if (!Module.piqYield) {
        var channel = new MessageChannel();
        Module.piqYield = { port: channel.port2, waiting: [] };
        channel.port1.onmessage = function () { Module.piqYield.waiting.shift()(); };
    }
    await new Promise(function (resolve) {
        if (document.hidden) {
            setTimeout(resolve, 0);
            return;
        }
        Module.piqYield.waiting.push(resolve);
        Module.piqYield.port.postMessage(0);
    });
});

// The bytes of a memory SDL_RWops of the emulation (a number naming a
// JavaScript record holding their address and size).
EM_JS(int, piq_web_rw_bytes_js, (SDL_RWops* rw, int* size), {
    var r = SDL.rwops[rw];
    if (!r || r.bytes === undefined) return 0;
    HEAP32[size >> 2] = r.count;
    return r.bytes;
});

}  // namespace

extern "C" {

const unsigned char* piq_web_rw_bytes(SDL_RWops* rw, int* size)
{
    return reinterpret_cast<const unsigned char*>(piq_web_rw_bytes_js(rw, size));
}

// The emulation sizes the page's canvas; the window's pixels are a memory
// surface in the desktop window's format, shown when the window is updated.
SDL_Surface* piq_web_set_video_mode(int width, int height, int depth, Uint32 flags)
{
    if (!SDL_SetVideoMode(width, height, depth, flags)) return nullptr;
    SDL_Surface* s = piq_web_create_surface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00,
                                            0x000000FF, 0);
    if (!s) return nullptr;
    s->flags |= flags & SDL_FULLSCREEN;
    // What the old window last presented is shown before it goes, and at
    // the program's end what the last one presented.
    static const bool shown_at_exit = std::atexit(piq_web_show) == 0;
    (void)shown_at_exit;
    piq_web_show();
    shown.clear();
    piq_web_free_surface(screen);
    screen = s;
    return s;
}

SDL_Surface* piq_web_get_video_surface(void) { return screen; }

int piq_web_flip(SDL_Surface* s)
{
    if (s) present(s, 0, 0, s->w, s->h);
    return 0;
}

void piq_web_update_rect(SDL_Surface* s, Sint32 x, Sint32 y, Sint32 w, Sint32 h)
{
    // SDL 1.2: all four 0 is the whole surface.
    if (s && x == 0 && y == 0 && w == 0 && h == 0) {
        w = s->w;
        h = s->h;
    }
    present(s, x, y, w, h);
}

void piq_web_update_rects(SDL_Surface* s, int count, SDL_Rect* rects)
{
    for (int i = 0; i < count; ++i) present(s, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
}

void piq_web_show(void)
{
    if (pending.empty() || !screen || shown.empty()) return;
    piq_web_put(shown.data(), screen->w, screen->h, pending.x0, pending.y0, pending.x1 - pending.x0,
                pending.y1 - pending.y0);
    pending = {};
}

void piq_web_sleep(unsigned ms)
{
    piq_web_show();
    if (ms == 0)
        piq_web_yield();
    else
        emscripten_sleep(ms);
}

unsigned char* stbi_load_from_memory(const unsigned char* bytes, int size, int* width, int* height,
                                     int* channels, int wanted);
void stbi_image_free(void* pixels);

// A PNG or JPEG file's picture, decoded by the stb_image that emscripten
// provides, as a 32-bit surface with alpha (opaque where the file has none;
// a PNG's transparent colour comes as alpha 0).
SDL_Surface* piq_web_load_image(SDL_RWops* rw, int free_source)
{
    int size = 0;
    const unsigned char* bytes = piq_web_rw_bytes(rw, &size);
    SDL_Surface* s = nullptr;
    if (!bytes) {
        SDL_SetError("only pictures in memory are read in the browser build");
    } else {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
        if (!pixels) {
            SDL_SetError("Unsupported image format");
        } else {
            s = piq_web_create_surface(SDL_SWSURFACE | SDL_SRCALPHA, w, h, 32, 0x000000FF, 0x0000FF00,
                                       0x00FF0000, 0xFF000000);
            if (s)
                for (int y = 0; y < h; ++y)
                    std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels + 4 * w * y, 4 * w);
            stbi_image_free(pixels);
        }
    }
    if (free_source) SDL_FreeRW(rw);
    return s;
}

}  // extern "C"
#endif
