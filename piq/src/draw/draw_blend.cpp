// Drawing pictures of the library's RGBA format into the back buffer by
// per-pixel alpha, four pixels at a time where SSE2 or wasm's vectors are there.
#include <algorithm>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "draw/draw.hpp"
#include "pure/blend.hpp"
#include "window/window.hpp"

namespace piq::draw {

namespace {

#if defined(__wasm_simd128__)
// The row blend of the SSE2 path below in wasm's own vector operations,
// which have a byte shuffle and no 16-bit high multiply: the same values,
// with the division by 255 rounded as (x + 128 + ((x + 128) >> 8)) >> 8,
// which equals (x + 127) / 255 for every x up to 255 * 255.
template <bool swap_rb>
int blend_row_wasm(const Uint32* in, Uint32* out, int n, Uint32 dst_alpha)
{
    const v128_t zero = wasm_i32x4_splat(0);
    const v128_t full = wasm_i32x4_splat(255);
    const v128_t rgb = wasm_i32x4_splat(0x00FFFFFF);
    const v128_t dalpha = wasm_i32x4_splat(static_cast<int>(dst_alpha));
    const v128_t c255 = wasm_i16x8_splat(255), c128 = wasm_i16x8_splat(128);
    auto mix = [&](v128_t s16, v128_t t16, v128_t a16) {
        const v128_t x = wasm_i16x8_add(wasm_i16x8_add(wasm_i16x8_mul(s16, a16),
                                                       wasm_i16x8_mul(t16, wasm_i16x8_sub(c255, a16))),
                                        c128);
        return wasm_u16x8_shr(wasm_i16x8_add(x, wasm_u16x8_shr(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t src = wasm_v128_load(in + i);
        const v128_t a = wasm_u32x4_shr(src, 24);
        const v128_t clear = wasm_i32x4_eq(a, zero);
        if (wasm_i32x4_all_true(clear)) continue;
        const v128_t s = swap_rb ? wasm_i8x16_shuffle(src, src, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15)
                                 : src;
        v128_t result;
        if (wasm_i32x4_all_true(wasm_i32x4_eq(a, full))) {
            result = wasm_v128_or(wasm_v128_and(s, rgb), dalpha);
        } else {
            const v128_t t = wasm_v128_load(out + i);
            // Each pixel's alpha in the four 16-bit lanes of its bytes.
            const v128_t a2 = wasm_v128_or(a, wasm_i32x4_shl(a, 16));
            const v128_t a_lo = wasm_i32x4_shuffle(a2, a2, 0, 0, 1, 1);
            const v128_t a_hi = wasm_i32x4_shuffle(a2, a2, 2, 2, 3, 3);
            const v128_t lo = mix(wasm_u16x8_extend_low_u8x16(s), wasm_u16x8_extend_low_u8x16(t), a_lo);
            const v128_t hi = mix(wasm_u16x8_extend_high_u8x16(s), wasm_u16x8_extend_high_u8x16(t), a_hi);
            result = wasm_v128_or(wasm_v128_and(wasm_u8x16_narrow_i16x8(lo, hi), rgb), dalpha);
            // Pixels of alpha 0 keep the buffer's pixel whole.
            result = wasm_v128_bitselect(t, result, clear);
        }
        wasm_v128_store(out + i, result);
    }
    return i;
}
#elif defined(__SSE2__)
// Blends one row of the library's RGBA pixels (R, G, B, A bytes in memory)
// over a row of a 32-bit buffer whose colour bytes are B, G, R (swap_rb) or
// R, G, B in memory, four pixels at a time, with the same arithmetic as the
// per-pixel path: the images' rule (blend::image_channel), exact; the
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

void blend_rgba(SDL_Surface* src, int x, int y)
{
    SDL_Surface* screen = window::screen();
    if (!screen || !src) return;
    // The part of the image that lands inside the buffer's clip rectangle.
    const SDL_Rect& clip = screen->clip_rect;
    const long long x0 = std::max<long long>(x, clip.x), y0 = std::max<long long>(y, clip.y);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + src->w, clip.x + clip.w);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + src->h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    if (screen->format->BytesPerPixel != 4) {
        blit(src, x, y);
        return;
    }
    // Each pixel mixed by its own alpha by the images' rule
    // (blend::image_channel, rounded to the nearest): 255 covers exactly, 0
    // leaves the buffer as it was. (SDL's own alpha blit is off by one at
    // full opacity.)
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
    [[maybe_unused]] int fast = 0;  // only read where there are vectors
#if (defined(__SSE2__) || defined(__wasm_simd128__)) && SDL_BYTEORDER == SDL_LIL_ENDIAN
    if (rm == 0x000000FF && gm == 0x0000FF00 && bm == 0x00FF0000 && am == 0xFF000000 &&
        drl == 0 && dgl == 0 && dbl == 0 && dgm == 0x0000FF00 && (dam == 0 || dam == 0xFF000000)) {
        if (drm == 0x00FF0000 && dbm == 0x000000FF) fast = 1;
        if (drm == 0x000000FF && dbm == 0x00FF0000) fast = 2;
    }
#endif
    for (long long py = y0; py < y1; ++py) {
        const Uint32* in = row_of(src, static_cast<int>(py - y)) + (x0 - x);
        Uint32* out = row_of(screen, static_cast<int>(py)) + x0;
        int i = 0;
#if defined(__wasm_simd128__)
        if (fast == 1) i = blend_row_wasm<true>(in, out, w, dam);
        if (fast == 2) i = blend_row_wasm<false>(in, out, w, dam);
#elif defined(__SSE2__)
        if (fast == 1) i = blend_row_sse2<true>(in, out, w, dam);
        if (fast == 2) i = blend_row_sse2<false>(in, out, w, dam);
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
            auto mix = [a](Uint32 s, Uint32 t) { return blend::image_channel(s, t, a); };
            const Uint32 dr = ((q & drm) >> drs) << drl;
            const Uint32 dg = ((q & dgm) >> dgs) << dgl;
            const Uint32 db = ((q & dbm) >> dbs) << dbl;
            out[i] = map(mix(sr, dr), mix(sg, dg), mix(sb, db));
        }
    }
    SDL_UnlockSurface(screen);
    window::changed({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
}

}  // namespace piq::draw
