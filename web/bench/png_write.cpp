// An 8-bit RGBA PNG file from memory, uncompressed (see png.h).
#include "png.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a whole PNG in memory and writes it with one fwrite. The pixel rows become a
// filter-prefixed byte string, which is wrapped in stored blocks and a checksum, then framed by
// chunk. The CRC here is computed bit by bit and returned uninverted; chunk does the final
// inversion.
std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t c = 0xFFFFFFFFu)
{
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}

// Most significant byte first, as PNG and the Adler-32 trailer need.
void put32(std::string& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

// kind must have four characters. The length counts the body alone, while the CRC covers kind and
// body.
void chunk(std::string& out, const char* kind, const std::string& body)
{
    put32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed = std::string(kind, 4) + body;
    out += typed;
    put32(out, ~crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

}  // namespace

int png_image_write_to_file(png_image* image, const char* file, int, const void* buffer, std::int32_t stride,
                            const void*)
{
    if (!image || image->format != PNG_FORMAT_RGBA || !buffer) return 0;
    const std::uint32_t w = image->width, h = image->height;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // A stride of 0 means tightly packed rows.
    const std::size_t step = stride ? static_cast<std::size_t>(stride < 0 ? -stride : stride) : row;
    std::string raw;
    for (std::uint32_t y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        raw.append(static_cast<const char*>(buffer) + y * step, row);
    }
    // A zlib stream of stored blocks, with its Adler-32.
    std::string z = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the
    // last flagged 1. Empty data still gets one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (raw.empty()) break;
    }
    put32(z, (b << 16) | a);
    std::string header;
    put32(header, w);
    put32(header, h);
    // The explicit length keeps the zero bytes.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    std::FILE* f = std::fopen(file, "wb");
    if (!f) return 0;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so the file is closed even after a short write; it can also report a late
    // write error.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}
