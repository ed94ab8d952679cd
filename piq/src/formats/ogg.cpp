// Ogg: the pages, their checksums and the logical streams they make.
#include <array>
#include <cstring>
#include <set>

#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

namespace {

// The CRC of Ogg pages: polynomial 0x04C11DB7, most significant bit first,
// no initial or final inversion.
const std::array<std::uint32_t, 256>& crc_table()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc(std::uint32_t c, const unsigned char* p, std::size_t n)
{
    const auto& table = crc_table();
    for (std::size_t i = 0; i < n; ++i) c = (c << 8) ^ table[((c >> 24) ^ p[i]) & 0xFF];
    return c;
}

constexpr std::size_t header_size = 27;

}  // namespace

bool is_ogg(Bytes d) { return d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0; }

std::string check_ogg(Bytes d)
{
    if (!is_ogg(d)) return "";
    std::set<std::uint32_t> open_streams;  // begun and not yet ended
    bool any_stream = false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t got = std::min(header_size, d.size() - pos);
        const unsigned char* page = d.data() + pos;
        if (got == 0 || std::memcmp(page, "OggS", std::min<std::size_t>(got, 4)) != 0) {
            // The end of the file, or bytes that are no page: acceptable only
            // once every stream has ended (data may follow the last one).
            if (!any_stream || !open_streams.empty()) return "truncated or damaged Ogg file (a stream does not end)";
            return "";
        }
        if (got < header_size) return "truncated Ogg file";
        if (page[4] != 0) return "damaged Ogg file (unknown page version)";
        const std::size_t segments = page[26];
        std::size_t left = d.size() - pos - header_size;
        if (left < segments) return "truncated Ogg file";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += page[header_size + i];
        if (left - segments < body) return "truncated Ogg file";
        const std::size_t length = header_size + segments + body;
        // The checksum is computed with its own four bytes as zeros.
        static const unsigned char zeros[4] = {};
        std::uint32_t c = crc(0, page, 22);
        c = crc(c, zeros, 4);
        c = crc(c, page + 26, length - 26);
        if (c != le32(page + 22)) return "damaged Ogg file (page checksum)";
        const std::uint32_t serial = le32(page + 14);
        const unsigned char flags = page[5];
        if (flags & 0x02) {
            open_streams.insert(serial);
            any_stream = true;
        } else if (!open_streams.count(serial)) {
            return "damaged Ogg file (a page outside its stream)";
        }
        if (flags & 0x04) open_streams.erase(serial);
        pos += length;
    }
}

}  // namespace piq::formats
