// Ogg: the pages, their checksums and the logical streams they make, each
// a Vorbis stream whose headers vorbis.cpp reads.
#include <array>
#include <cstring>
#include <string>
#include <vector>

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

AudioCheck refused(const std::string& why) { return {"damaged or unsupported Ogg Vorbis file (" + why + ")", 0}; }

}  // namespace

bool is_ogg(Bytes d) { return d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0; }

AudioCheck check_ogg(Bytes bytes)
{
    const auto& table = crc_table();
    const unsigned char* const p = bytes.data();
    const std::size_t size = bytes.size();

    // The stream being read: its serial number, its packets so far (the
    // three headers are kept), what it decodes to.
    bool open = false, any = false;
    std::uint32_t serial = 0;
    VorbisStream stream;
    std::vector<std::vector<unsigned char>> headers;
    std::vector<unsigned char> packet;  // a header being gathered
    bool packet_open = false;           // a packet goes on on the next page
    bool audio_byte = false;            // the audio packet being read has a byte
    std::uint64_t packets = 0;  // audio packets of at least one byte ended
    std::int64_t granule_seen = 0;
    std::uint64_t decoded_bytes = 0;

    std::size_t at = 0;
    for (;;) {
        if (size - at < 4 || std::memcmp(p + at, "OggS", 4) != 0) {
            // The end, or bytes that are no page: accepted only once the
            // last stream has ended (data may follow it).
            if (!any) return refused("no Ogg page");
            if (open) return refused("a stream does not end");
            return {"", decoded_bytes};
        }
        if (size - at < 27) return refused("a page cut short");
        const unsigned char* const page = p + at;
        const unsigned segments = page[26];
        if (size - at - 27 < segments) return refused("a page cut short");
        std::size_t body = 0;
        for (unsigned i = 0; i < segments; ++i) body += page[27 + i];
        const std::size_t length = 27 + segments + body;
        if (size - at < length) return refused("a page cut short");
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
            crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
        }
        if (crc != le32(page + 22)) return refused("a page checksum is wrong");
        if (page[4] != 0) return refused("a page of an unknown version");
        const unsigned char flags = page[5];
        const std::uint32_t page_serial = le32(page + 14);
        std::int64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = static_cast<std::int64_t>(static_cast<std::uint64_t>(granule) << 8 | page[6 + i]);

        if (flags & 0x02) {
            if (open) return refused("two streams at once");
            open = any = true;
            serial = page_serial;
            headers.clear();
            packet.clear();
            packet_open = audio_byte = false;
            packets = 0;
            granule_seen = 0;
        } else if (!open || page_serial != serial) {
            return refused("a page outside its stream");
        }
        if (((flags & 0x01) != 0) != packet_open) return refused("a packet continued wrongly across pages");

        const unsigned char* data = page + 27 + segments;
        bool completed = false;
        for (unsigned i = 0; i < segments; ++i) {
            const unsigned lace = page[27 + i];
            if (headers.size() < 3) packet.insert(packet.end(), data, data + lace);
            else if (lace) audio_byte = true;
            data += lace;
            packet_open = lace == 255;
            if (packet_open) continue;
            completed = true;
            if (headers.size() < 3) {
                headers.push_back(std::move(packet));
                packet.clear();
                if (headers.size() == 3)
                    if (const std::string why = check_vorbis_headers(headers, stream); !why.empty()) return refused(why);
            } else if (audio_byte) {
                ++packets;
            }
            audio_byte = false;
        }
        if (granule != -1) {
            if (!completed && granule != 0) return refused("a position on a page where no packet ends");
            const std::uint64_t most = packets * (stream.blocksize_1 / 2);
            if (granule < granule_seen || static_cast<std::uint64_t>(granule) > most)
                return refused("a stream position out of order or beyond its packets");
            granule_seen = granule;
        }
        if (flags & 0x04) {
            if (headers.size() < 3) return refused("a stream that ends within its headers");
            if (packet_open) return refused("a stream that ends within a packet");
            open = false;
            decoded_bytes += static_cast<std::uint64_t>(granule_seen) * static_cast<std::uint64_t>(stream.channels) * 2;
        }
        at += length;
    }
}

}  // namespace piq::formats
