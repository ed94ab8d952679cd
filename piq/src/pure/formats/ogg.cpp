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

AudioCheck refused(const Reason& why)
{
    return {"damaged or unsupported Ogg Vorbis file (" + why.text() + ")", 0};
}

// One page, checked whole.
struct Page {
    const unsigned char* start = nullptr;
    unsigned segments = 0;
    std::size_t length = 0;  // header, lacing and body
    unsigned char flags = 0;
    std::uint32_t serial = 0;
    std::int64_t granule = 0;

    const unsigned char* lacing() const { return start + 27; }
    const unsigned char* body() const { return start + 27 + segments; }
    bool begins_stream() const { return flags & 0x02; }
    bool continues_packet() const { return flags & 0x01; }
    bool ends_stream() const { return flags & 0x04; }
};

bool page_at(Bytes bytes, std::size_t at)
{
    return bytes.size() - at >= 4 && std::memcmp(bytes.data() + at, "OggS", 4) == 0;
}

// The page that starts at `at`: all of it inside the file, its checksum
// right, of version 0.
Result<Page> read_page(Bytes bytes, std::size_t at)
{
    const std::size_t size = bytes.size();
    if (size - at < 27) return Reason("a page cut short");
    Page page;
    page.start = bytes.data() + at;
    page.segments = page.start[26];
    if (size - at - 27 < page.segments) return Reason("a page cut short");
    std::size_t body = 0;
    for (unsigned i = 0; i < page.segments; ++i) body += page.lacing()[i];
    page.length = 27 + page.segments + body;
    if (size - at < page.length) return Reason("a page cut short");
    const auto& table = crc_table();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.length; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page.start[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    if (crc != le32(page.start + 22)) return Reason("a page checksum is wrong");
    if (page.start[4] != 0) return Reason("a page of an unknown version");
    page.flags = page.start[5];
    page.serial = le32(page.start + 14);
    for (int i = 7; i >= 0; --i)
        page.granule = static_cast<std::int64_t>(static_cast<std::uint64_t>(page.granule) << 8 | page.start[6 + i]);
    return page;
}

// The logical streams of a file, one after another, read page by page.
class Streams {
public:
    // Takes the next page: its place in a stream, its packets (the three
    // headers gathered and checked), its position, the stream's end.
    Reason take(const Page& page)
    {
        if (Reason why = enter(page)) return why;
        bool completed = false;
        if (Reason why = gather(page, completed)) return why;
        if (Reason why = position(page, completed)) return why;
        return leave(page);
    }
    // Once the bytes hold no more pages: whether the file may end there.
    Reason at_end() const
    {
        if (!any_) return "no Ogg page";
        if (open_) return "a stream does not end";
        return {};
    }
    std::uint64_t decoded_bytes() const { return decoded_bytes_; }

private:
    // A page that begins a stream, or one of the stream being read.
    Reason enter(const Page& page)
    {
        if (page.begins_stream()) {
            if (open_) return "two streams at once";
            open_ = any_ = true;
            serial_ = page.serial;
            headers_.clear();
            packet_.clear();
            packet_open_ = audio_byte_ = false;
            packets_ = 0;
            granule_seen_ = 0;
        } else if (!open_ || page.serial != serial_) {
            return "a page outside its stream";
        }
        if (page.continues_packet() != packet_open_) return "a packet continued wrongly across pages";
        return {};
    }

    // The page's segments: the headers' bytes kept, the audio packets
    // counted. completed: a packet ended on this page.
    Reason gather(const Page& page, bool& completed)
    {
        const unsigned char* data = page.body();
        for (unsigned i = 0; i < page.segments; ++i) {
            const unsigned lace = page.lacing()[i];
            if (headers_.size() < 3) packet_.insert(packet_.end(), data, data + lace);
            else if (lace) audio_byte_ = true;
            data += lace;
            packet_open_ = lace == 255;
            if (packet_open_) continue;
            completed = true;
            if (headers_.size() < 3) {
                headers_.push_back(std::move(packet_));
                packet_.clear();
                if (headers_.size() == 3)
                    if (Reason why = check_vorbis_headers(headers_, stream_)) return why;
            } else if (audio_byte_) {
                ++packets_;
            }
            audio_byte_ = false;
        }
        return {};
    }

    // Positions only grow, stand where a packet ends, and stay within what
    // the packets so far can hold.
    Reason position(const Page& page, bool completed)
    {
        if (page.granule == -1) return {};
        if (!completed && page.granule != 0) return "a position on a page where no packet ends";
        const std::uint64_t most = packets_ * (stream_.blocksize_1 / 2);
        if (page.granule < granule_seen_ || static_cast<std::uint64_t>(page.granule) > most)
            return "a stream position out of order or beyond its packets";
        granule_seen_ = page.granule;
        return {};
    }

    // The last page of a stream: what the stream decodes to is counted.
    Reason leave(const Page& page)
    {
        if (!page.ends_stream()) return {};
        if (headers_.size() < 3) return "a stream that ends within its headers";
        if (packet_open_) return "a stream that ends within a packet";
        open_ = false;
        decoded_bytes_ += static_cast<std::uint64_t>(granule_seen_) * static_cast<std::uint64_t>(stream_.channels) * 2;
        return {};
    }

    // The stream being read: its serial number, its packets so far (the
    // three headers are kept), what it decodes to.
    bool open_ = false, any_ = false;
    std::uint32_t serial_ = 0;
    VorbisStream stream_;
    std::vector<std::vector<unsigned char>> headers_;
    std::vector<unsigned char> packet_;  // a header being gathered
    bool packet_open_ = false;           // a packet goes on on the next page
    bool audio_byte_ = false;            // the audio packet being read has a byte
    std::uint64_t packets_ = 0;          // audio packets of at least one byte ended
    std::int64_t granule_seen_ = 0;
    std::uint64_t decoded_bytes_ = 0;
};

}  // namespace

bool is_ogg(Bytes d) { return d.size() >= 4 && std::memcmp(d.data(), "OggS", 4) == 0; }

AudioCheck check_ogg(Bytes bytes)
{
    Streams streams;
    for (std::size_t at = 0;;) {
        // The end, or bytes that are no page: accepted only once the last
        // stream has ended (data may follow it).
        if (!page_at(bytes, at)) {
            if (Reason why = streams.at_end()) return refused(why);
            return {{}, streams.decoded_bytes()};
        }
        const Result<Page> page = read_page(bytes, at);
        if (!page) return refused(page.why());
        if (Reason why = streams.take(*page)) return refused(why);
        at += page->length;
    }
}

}  // namespace piq::formats
