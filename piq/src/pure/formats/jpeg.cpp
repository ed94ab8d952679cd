// JPEG: the segments up to the first scan, the frame size, the end marker.
#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

bool is_jpeg(Bytes d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

Reason check_jpeg(Bytes d)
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
            if (!acceptable_picture_size(be16(d.data() + pos + 7), be16(d.data() + pos + 5)))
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
        if (d[i] == 0xFF && d[i + 1] == 0xD9) return {};
    return "truncated JPEG file";
}

}  // namespace piq::formats
