// Resampling and row conversion (see pixels.hpp).
#include "pure/resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace piq::pixels {

namespace {

// Filter weights are fixed point with 14 fractional bits and sum to one
// exactly. After the horizontal pass a channel keeps 7 fractional bits
// (at most 255 * 128, inside a signed 16-bit lane); after the vertical
// pass it is rounded to 8 bits.
constexpr int weight_bits = 14, one = 1 << weight_bits;
constexpr int mid_shift = 7;                                // horizontal: 14 -> 7 fractional bits
constexpr int out_shift = weight_bits + mid_shift;          // vertical: 21 -> 0

// For each destination pixel along one axis: the first source pixel and
// the weights of it and the next ones.
struct Axis {
    std::vector<int> first, count, offset;
    std::vector<std::int16_t> weights;
    // The weights two by two in one 32-bit word each (the second of an odd
    // last one 0), as the SIMD steps take them; pair_offset per pixel.
    std::vector<std::int32_t> pairs;
    std::vector<int> pair_offset;
    int max_taps = 1;
};

Axis make_axis(int source, int dest)
{
    Axis ax;
    ax.first.resize(static_cast<std::size_t>(dest));
    ax.count.resize(static_cast<std::size_t>(dest));
    ax.offset.resize(static_cast<std::size_t>(dest));
    std::vector<double> w;
    for (int i = 0; i < dest; ++i) {
        w.clear();
        int first;
        if (dest < source) {
            // The source interval the pixel covers, each source pixel
            // weighted by its overlap.
            const double scale = static_cast<double>(source) / dest;
            const double a = i * scale, b = (i + 1) * scale;
            first = static_cast<int>(std::floor(a));
            const int last = std::min(source - 1, static_cast<int>(std::ceil(b)) - 1);
            for (int j = first; j <= last; ++j) w.push_back(std::min<double>(b, j + 1) - std::max<double>(a, j));
        } else if (dest > source) {
            // Between the two source pixels whose centres surround this
            // pixel's centre; the edges hold their value.
            const double c = (i + 0.5) * source / dest - 0.5;
            const int j = static_cast<int>(std::floor(c));
            const double f = c - j;
            if (j < 0) {
                first = 0, w.push_back(1);
            } else if (j >= source - 1) {
                first = source - 1, w.push_back(1);
            } else {
                first = j, w.push_back(1 - f), w.push_back(f);
            }
        } else {
            first = i, w.push_back(1);
        }
        // Fixed point, the rounding error given to the largest weight so
        // that the sum is exactly one.
        double total = 0;
        for (double v : w) total += v;
        std::size_t largest = 0;
        int sum = 0;
        ax.first[static_cast<std::size_t>(i)] = first;
        ax.count[static_cast<std::size_t>(i)] = static_cast<int>(w.size());
        ax.offset[static_cast<std::size_t>(i)] = static_cast<int>(ax.weights.size());
        for (std::size_t k = 0; k < w.size(); ++k) {
            const int q = static_cast<int>(std::lround(w[k] / total * one));
            ax.weights.push_back(static_cast<std::int16_t>(q));
            sum += q;
            if (w[k] > w[largest]) largest = k;
        }
        const std::size_t at = static_cast<std::size_t>(ax.offset[static_cast<std::size_t>(i)]) + largest;
        ax.weights[at] = static_cast<std::int16_t>(ax.weights[at] + (one - sum));
        ax.max_taps = std::max(ax.max_taps, static_cast<int>(w.size()));
        ax.pair_offset.push_back(static_cast<int>(ax.pairs.size()));
        const std::int16_t* q = ax.weights.data() + ax.offset[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < w.size(); k += 2) {
            const std::uint32_t lo = static_cast<std::uint16_t>(q[k]);
            const std::uint32_t hi = k + 1 < w.size() ? static_cast<std::uint16_t>(q[k + 1]) : 0;
            ax.pairs.push_back(static_cast<std::int32_t>(lo | hi << 16));
        }
    }
    return ax;
}

// One source row filtered along x: 4 channels per destination pixel.
void horizontal(const std::uint8_t* in, const Axis& ax, std::int16_t* out, int dest)
{
    for (int i = 0; i < dest; ++i) {
        const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(ax.first[static_cast<std::size_t>(i)]) * 4;
        const int n = ax.count[static_cast<std::size_t>(i)];
#if defined(__SSE2__)
        // Two source pixels per step (one 8-byte load): their channels
        // interleaved, each pair multiplied by the pair of weights and
        // summed in 32 bits.
        const __m128i zero = _mm_setzero_si128();
        const std::int32_t* pw = ax.pairs.data() + ax.pair_offset[static_cast<std::size_t>(i)];
        __m128i acc = _mm_setzero_si128();
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k * 4)), zero);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)), _mm_set1_epi32(pw[k / 2])));
        }
        if (k < n) {
            std::uint32_t a;
            std::memcpy(&a, p + k * 4, 4);
            const __m128i pa = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)), zero);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(pa, zero), _mm_set1_epi32(pw[k / 2])));
        }
        acc = _mm_srai_epi32(_mm_add_epi32(acc, _mm_set1_epi32(1 << (weight_bits - mid_shift - 1))),
                             weight_bits - mid_shift);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(acc, acc));
#else
        const std::int16_t* w = ax.weights.data() + ax.offset[static_cast<std::size_t>(i)];
        int acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[k * 4 + c];
        for (int c = 0; c < 4; ++c)
            out[i * 4 + c] = static_cast<std::int16_t>((acc[c] + (1 << (weight_bits - mid_shift - 1))) >>
                                                       (weight_bits - mid_shift));
#endif
    }
}

#if defined(__SSE2__)
// Each destination pixel of an axis that keeps at most two taps a pixel
// (enlarged or of equal size) as two neighbouring source pixels and their
// weights: a pixel of one tap gets a neighbour of weight 0, so that every
// pixel reads one 8-byte pair inside the row.
struct PairAxis {
    std::vector<int> first;
    std::vector<std::int32_t> weights;  // the two weights in one word
};

PairAxis pair_axis(const Axis& ax, int source)
{
    PairAxis pa;
    const std::size_t dest = ax.first.size();
    pa.first.resize(dest);
    pa.weights.resize(dest);
    for (std::size_t i = 0; i < dest; ++i) {
        int first = ax.first[i];
        std::uint32_t w = static_cast<std::uint32_t>(ax.pairs[static_cast<std::size_t>(ax.pair_offset[i])]);
        if (ax.count[i] == 1 && first + 1 >= source) --first, w <<= 16;
        pa.first[i] = first;
        pa.weights[i] = static_cast<std::int32_t>(w);
    }
    return pa;
}

// One source row filtered along x with such an axis, two destination
// pixels a step; the same sums as horizontal() below.
void horizontal_pairs(const std::uint8_t* in, const PairAxis& pa, std::int16_t* out, int dest)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(1 << (weight_bits - mid_shift - 1));
    const int* first = pa.first.data();
    const std::int32_t* w = pa.weights.data();
    auto one = [&](const std::uint8_t* p, std::int32_t weights) {
        // a0 a1 a2 a3 b0 b1 b2 b3 as words, then a0 b0 a1 b1 ... for the
        // multiply-add by the pair of weights.
        const __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        const __m128i acc = _mm_madd_epi16(_mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)), _mm_set1_epi32(weights));
        return _mm_srai_epi32(_mm_add_epi32(acc, round), weight_bits - mid_shift);
    };
    int i = 0;
    for (; i + 2 <= dest; i += 2) {
        const __m128i a = one(in + static_cast<std::ptrdiff_t>(first[i]) * 4, w[i]);
        const __m128i b = one(in + static_cast<std::ptrdiff_t>(first[i + 1]) * 4, w[i + 1]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(a, b));
    }
    if (i < dest) {
        const __m128i a = one(in + static_cast<std::ptrdiff_t>(first[i]) * 4, w[i]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(a, a));
    }
}
#endif

// Filtered rows combined along y into one destination row.
void vertical(const std::int16_t* const* rows, const std::int16_t* w, int n, std::uint8_t* out, int lanes)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i round = _mm_set1_epi32(1 << (out_shift - 1));
    for (; x + 8 <= lanes; x += 8) {
        __m128i lo = _mm_setzero_si128(), hi = _mm_setzero_si128();
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x));
            const __m128i wts = _mm_set1_epi32(static_cast<int>(static_cast<std::uint16_t>(w[k]) |
                                                                static_cast<std::uint32_t>(static_cast<std::uint16_t>(w[k + 1])) << 16));
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), wts));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), wts));
        }
        if (k < n) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            const __m128i zero = _mm_setzero_si128();
            const __m128i wts = _mm_set1_epi32(static_cast<int>(static_cast<std::uint16_t>(w[k])));
            lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, zero), wts));
            hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, zero), wts));
        }
        lo = _mm_srai_epi32(_mm_add_epi32(lo, round), out_shift);
        hi = _mm_srai_epi32(_mm_add_epi32(hi, round), out_shift);
        const __m128i words = _mm_packs_epi32(lo, hi);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(words, words));
    }
#endif
    for (; x < lanes; ++x) {
        int acc = 0;
        for (int k = 0; k < n; ++k) acc += w[k] * rows[k][x];
        out[x] = static_cast<std::uint8_t>(std::min(255, (acc + (1 << (out_shift - 1))) >> out_shift));
    }
}

// The same two passes the other way round, for pictures that lose more
// rows than columns: source rows combined along y first (into 7
// fractional bits)...
void vertical_first(const std::uint8_t* const* rows, const std::int16_t* w, int n, std::int16_t* out, int lanes)
{
    constexpr int shift = weight_bits - mid_shift;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi32(1 << (shift - 1));
    for (; x + 16 <= lanes; x += 16) {
        __m128i acc[4] = {zero, zero, zero, zero};
        for (int k = 0; k < n; k += 2) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x));
            const __m128i b = k + 1 < n ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x)) : zero;
            const int wb = k + 1 < n ? w[k + 1] : 0;
            const __m128i wts = _mm_set1_epi32(static_cast<int>(static_cast<std::uint16_t>(w[k]) |
                                                                static_cast<std::uint32_t>(static_cast<std::uint16_t>(wb)) << 16));
            const __m128i a0 = _mm_unpacklo_epi8(a, zero), a1 = _mm_unpackhi_epi8(a, zero);
            const __m128i b0 = _mm_unpacklo_epi8(b, zero), b1 = _mm_unpackhi_epi8(b, zero);
            acc[0] = _mm_add_epi32(acc[0], _mm_madd_epi16(_mm_unpacklo_epi16(a0, b0), wts));
            acc[1] = _mm_add_epi32(acc[1], _mm_madd_epi16(_mm_unpackhi_epi16(a0, b0), wts));
            acc[2] = _mm_add_epi32(acc[2], _mm_madd_epi16(_mm_unpacklo_epi16(a1, b1), wts));
            acc[3] = _mm_add_epi32(acc[3], _mm_madd_epi16(_mm_unpackhi_epi16(a1, b1), wts));
        }
        for (__m128i& v : acc) v = _mm_srai_epi32(_mm_add_epi32(v, round), shift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packs_epi32(acc[0], acc[1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), _mm_packs_epi32(acc[2], acc[3]));
    }
#endif
    for (; x < lanes; ++x) {
        int acc = 0;
        for (int k = 0; k < n; ++k) acc += w[k] * rows[k][x];
        out[x] = static_cast<std::int16_t>((acc + (1 << (shift - 1))) >> shift);
    }
}

// ... then along x, rounded to 8 bits.
void horizontal_last(const std::int16_t* in, const Axis& ax, std::uint8_t* out, int dest)
{
    for (int i = 0; i < dest; ++i) {
        const std::int16_t* p = in + static_cast<std::ptrdiff_t>(ax.first[static_cast<std::size_t>(i)]) * 4;
        const int n = ax.count[static_cast<std::size_t>(i)];
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const std::int32_t* pw = ax.pairs.data() + ax.pair_offset[static_cast<std::size_t>(i)];
        __m128i acc = zero;
        int k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 4));
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)), _mm_set1_epi32(pw[k / 2])));
        }
        if (k < n) {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + k * 4));
            acc = _mm_add_epi32(acc, _mm_madd_epi16(_mm_unpacklo_epi16(a, zero), _mm_set1_epi32(pw[k / 2])));
        }
        acc = _mm_srai_epi32(_mm_add_epi32(acc, _mm_set1_epi32(1 << (out_shift - 1))), out_shift);
        const __m128i words = _mm_packs_epi32(acc, acc);
        const int v = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
        std::memcpy(out + i * 4, &v, 4);
#else
        const std::int16_t* w = ax.weights.data() + ax.offset[static_cast<std::size_t>(i)];
        int acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[k * 4 + c];
        for (int c = 0; c < 4; ++c)
            out[i * 4 + c] = static_cast<std::uint8_t>(std::min(255, (acc[c] + (1 << (out_shift - 1))) >> out_shift));
#endif
    }
}

}  // namespace

bool resample(const View& from, const MutableView& to)
{
    if (from.width < 1 || from.height < 1 || to.width < 1 || to.height < 1) return false;
    try {
        const Axis ax = make_axis(from.width, to.width), ay = make_axis(from.height, to.height);
        // Filtering along y touches four bytes of a pixel in one step, along
        // x one pixel: the order that costs less.
        const double taps_x = static_cast<double>(ax.weights.size()) / to.width;
        const double taps_y = static_cast<double>(ay.weights.size()) / to.height;
        const double x_first = 4.0 * from.height * to.width * taps_x + 1.0 * to.height * to.width * taps_y;
        const double y_first = 1.0 * to.height * from.width * taps_y + 4.0 * to.height * to.width * taps_x;
        if (y_first < x_first) {
            std::vector<std::int16_t> mid(static_cast<std::size_t>(from.width) * 4);
            std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(ay.max_taps));
            for (int y = 0; y < to.height; ++y) {
                const int first = ay.first[static_cast<std::size_t>(y)], n = ay.count[static_cast<std::size_t>(y)];
                for (int k = 0; k < n; ++k) rows[static_cast<std::size_t>(k)] = from.pixels + static_cast<std::ptrdiff_t>(first + k) * from.pitch;
                vertical_first(rows.data(), ay.weights.data() + ay.offset[static_cast<std::size_t>(y)], n, mid.data(), from.width * 4);
                horizontal_last(mid.data(), ax, to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch, to.width);
            }
            return true;
        }
        const int lanes = to.width * 4;
        // The rows filtered along x that the destination rows being made
        // need, in a ring: source row r in slot r % size.
        const int size = ay.max_taps;
        std::vector<std::int16_t> ring(static_cast<std::size_t>(size) * static_cast<std::size_t>(lanes));
        std::vector<const std::int16_t*> rows(static_cast<std::size_t>(size));
#if defined(__SSE2__)
        // An axis of at most two taps a pixel (a row at least two pixels
        // wide) takes the two-pixel steps.
        const bool pairs = ax.max_taps <= 2 && from.width >= 2;
        const PairAxis pa = pairs ? pair_axis(ax, from.width) : PairAxis{};
#endif
        auto filter_row = [&](int r, std::int16_t* out) {
            const std::uint8_t* in = from.pixels + static_cast<std::ptrdiff_t>(r) * from.pitch;
#if defined(__SSE2__)
            if (pairs) return horizontal_pairs(in, pa, out, to.width);
#endif
            horizontal(in, ax, out, to.width);
        };
        int made = 0;  // source rows filtered so far
        for (int y = 0; y < to.height; ++y) {
            const int first = ay.first[static_cast<std::size_t>(y)], n = ay.count[static_cast<std::size_t>(y)];
            made = std::max(made, first);
            for (; made < first + n; ++made)
                filter_row(made, ring.data() + static_cast<std::size_t>(made % size) * static_cast<std::size_t>(lanes));
            for (int k = 0; k < n; ++k)
                rows[static_cast<std::size_t>(k)] =
                    ring.data() + static_cast<std::size_t>((first + k) % size) * static_cast<std::size_t>(lanes);
            vertical(rows.data(), ay.weights.data() + ay.offset[static_cast<std::size_t>(y)], n,
                     to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch, lanes);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void convert_row(const std::uint8_t* in, const Layout& l, std::uint8_t* out, int width)
{
    // The layout's fields in locals: the byte stores below could alias them.
    const int bpp = l.bytes_per_pixel, r = l.red, g = l.green, b = l.blue, a = l.alpha;
    const long long key = l.key;
    if (bpp == 1) {
        const std::uint8_t* palette = l.palette;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c = palette + in[x] * 3;
            out[x * 4] = c[0], out[x * 4 + 1] = c[1], out[x * 4 + 2] = c[2];
            out[x * 4 + 3] = in[x] == key ? 0 : 255;
        }
        return;
    }
    if (key < 0 && r == 0 && g == 1 && b == 2) {
        if (bpp == 4 && a == 3) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * 4);
            return;
        }
        if (bpp == 3 && a < 0) {
            // R, G, B bytes (a JPEG's rows): four bytes read at once, the
            // fourth replaced by an opaque alpha; the last pixel alone, so
            // as not to read past the row.
            const std::uint8_t opaque_bytes[4] = {0, 0, 0, 255}, rgb_bytes[4] = {255, 255, 255, 0};
            std::uint32_t opaque, rgb;
            std::memcpy(&opaque, opaque_bytes, 4);
            std::memcpy(&rgb, rgb_bytes, 4);
            int x = 0;
            for (; x + 1 < width; ++x) {
                std::uint32_t v;
                std::memcpy(&v, in + x * 3, 4);
                v = (v & rgb) | opaque;
                std::memcpy(out + x * 4, &v, 4);
            }
            for (; x < width; ++x) {
                out[x * 4] = in[x * 3], out[x * 4 + 1] = in[x * 3 + 1], out[x * 4 + 2] = in[x * 3 + 2];
                out[x * 4 + 3] = 255;
            }
            return;
        }
    }
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = in + x * bpp;
        std::uint8_t* q = out + x * 4;
        q[0] = p[r], q[1] = p[g], q[2] = p[b];
        q[3] = a >= 0 ? p[a] : 255;
        if (key >= 0) {
            long long v = 0;
            for (int i = bpp - 1; i >= 0; --i) v = v << 8 | p[i];
            if (v == key) q[3] = 0;
        }
    }
}

}  // namespace piq::pixels
