// PNG: the signature, the header chunk and the chunk structure.
#include <cstring>

#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

bool acceptable_picture_size(long long width, long long height)
{
    return width > 0 && height > 0 && width <= max_picture_side && height <= max_picture_side &&
           width * height <= max_picture_pixels;
}

bool is_png(Bytes d)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.size() >= 8 && std::memcmp(d.data(), signature, 8) == 0;
}

Reason check_png(Bytes d)
{
    // Signature, then the IHDR chunk first: length 13, width, height.
    if (d.size() < 8 + 8 + 13 + 4) return "not a complete PNG file";
    if (std::memcmp(d.data() + 12, "IHDR", 4) != 0) return "PNG file without a header chunk";
    if (!acceptable_picture_size(be32(d.data() + 16), be32(d.data() + 20)))
        return "PNG picture of unacceptable dimensions";
    // Walk the chunks: a whole file ends with IEND, each chunk within it.
    std::size_t pos = 8;
    while (pos + 12 <= d.size()) {
        unsigned long length = be32(d.data() + pos);
        if (length > d.size() - pos - 12) return "truncated PNG file";
        if (std::memcmp(d.data() + pos + 4, "IEND", 4) == 0) return {};
        pos += 12 + length;
    }
    return "truncated PNG file";
}

Reason check_picture(Bytes d)
{
    if (is_png(d)) return check_png(d);
    if (is_jpeg(d)) return check_jpeg(d);
    return d.empty() ? "empty file" : "neither a PNG nor a JPEG file";
}

}  // namespace piq::formats
