// Ogg Vorbis files for the tests, made in memory: Ogg pages with their
// checksums (and the repair of the checksums of changed pages), and the
// three Vorbis headers of a small stream, each field of which a test may
// change.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ogg_files {

inline std::uint32_t crc(const unsigned char* p, std::size_t n)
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
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < n; ++i) c = (c << 8) ^ table[((c >> 24) ^ p[i]) & 0xFF];
    return c;
}

// Calls visit(at, segments, length) for every whole page from the start
// of `bytes`, as far as the bytes read as pages.
template <class Visit>
void for_each_page(const unsigned char* bytes, std::size_t size, Visit visit)
{
    std::size_t at = 0;
    while (size - at >= 27 && std::memcmp(bytes + at, "OggS", 4) == 0) {
        const std::size_t segments = bytes[at + 26];
        if (size - at - 27 < segments) break;
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + 27 + i];
        if (size - at < length) break;
        visit(at, segments, length);
        at += length;
    }
}

// Gives every whole page from the start of `bytes` its right checksum;
// the number of pages repaired.
inline int fix_checksums(unsigned char* bytes, std::size_t size)
{
    int pages = 0;
    for_each_page(bytes, size, [&](std::size_t at, std::size_t, std::size_t length) {
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = 0;
        const std::uint32_t c = crc(bytes + at, length);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<unsigned char>(c >> (8 * i));
        ++pages;
    });
    return pages;
}

struct Span {
    std::size_t at = 0, size = 0;
};

// The bodies (the packet bytes, without the page headers) of the whole,
// non-empty pages that hold audio: from the first page with a position
// above 0 (the pages before hold the headers) on.
inline std::vector<Span> audio_bodies(const unsigned char* bytes, std::size_t size)
{
    std::vector<Span> bodies;
    for_each_page(bytes, size, [&](std::size_t at, std::size_t segments, std::size_t length) {
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + i];
        if ((!bodies.empty() || (granule != 0 && granule >> 63 == 0)) && length > 27 + segments)
            bodies.push_back({at + 27 + segments, length - 27 - segments});
    });
    return bodies;
}

inline void fix_checksums(std::string& bytes)
{
    fix_checksums(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
}

struct Packet {
    std::string bytes;
    std::int64_t granule = 0;  // of the page the packet ends on
};

// One page per packet (or more for a long one), the first beginning the
// stream and the last ending it.
inline std::string pages(const std::vector<Packet>& packets, std::uint32_t serial = 0x5049510A)
{
    std::string out;
    std::uint32_t sequence = 0;
    for (std::size_t n = 0; n < packets.size(); ++n) {
        const std::string& bytes = packets[n].bytes;
        std::size_t at = 0;
        bool continued = false;
        do {
            std::string laces;
            std::size_t body = 0;
            while (laces.size() < 255) {
                const std::size_t lace = std::min<std::size_t>(255, bytes.size() - at - body);
                laces.push_back(static_cast<char>(lace));
                body += lace;
                if (lace < 255) break;
            }
            const bool ends = laces.back() != static_cast<char>(255);
            std::string page = "OggS";
            page.push_back(0);
            page.push_back(static_cast<char>((continued ? 1 : 0) | (n == 0 && !continued ? 2 : 0) |
                                             (n + 1 == packets.size() && ends ? 4 : 0)));
            const std::int64_t granule = ends ? packets[n].granule : -1;
            for (int i = 0; i < 8; ++i) page.push_back(static_cast<char>(static_cast<std::uint64_t>(granule) >> (8 * i)));
            for (std::uint32_t v : {serial, sequence++, 0u})
                for (int i = 0; i < 4; ++i) page.push_back(static_cast<char>(v >> (8 * i)));
            page.push_back(static_cast<char>(laces.size()));
            page += laces + bytes.substr(at, body);
            at += body;
            continued = !ends;
            const std::uint32_t c = crc(reinterpret_cast<const unsigned char*>(page.data()), page.size());
            for (int i = 0; i < 4; ++i) page[22 + static_cast<std::size_t>(i)] = static_cast<char>(c >> (8 * i));
            out += page;
        } while (continued);
    }
    return out;
}

// Writes fields least significant bit first, as Vorbis packs them.
class Bits {
public:
    Bits& put(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i, ++used_) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (used_ % 8)));
        }
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t used_ = 0;
};

// The fields of a small Vorbis stream: one codebook or more, one floor of
// type 1, one residue, one mapping and one mode. The defaults make a
// stream every decoder reads.
struct Vorbis {
    // identification
    std::uint32_t version = 0;
    int channels = 2;
    std::uint32_t rate = 44100;
    int small_block = 8, large_block = 11;  // exponents of two
    bool id_framing = true;
    // codebook 0, for the floor and the residue's classes; codebook 1 of
    // vectors, for the residue's values
    std::uint32_t sync = 0x564342;
    std::uint32_t dimensions = 1, entries = 4;
    std::vector<int> lengths{2, 2, 2, 2};  // 0: unused (then the book is sparse)
    std::uint32_t lookup = 0;
    std::uint32_t vector_dimensions = 2, vector_entries = 4;
    std::uint32_t vector_lookup = 1;
    // floor
    std::uint32_t floor_type = 1;
    int range_bits = 7;
    std::vector<std::uint32_t> floor_xs{20, 60};  // beyond 0 and 1 << range_bits, one partition
    std::uint32_t floor_subclass_book = 1;        // stored plus one: 0 none, 1 codebook 0
    // residue
    std::uint32_t residue_type = 2;
    std::uint32_t begin = 0, end = 256, partition_size = 16;
    std::uint32_t classifications = 2, classbook = 0;
    std::uint32_t residue_book = 1;
    // mapping
    std::uint32_t mapping_type = 0;
    bool coupling = true;
    std::uint32_t magnitude = 0, angle = 1;
    std::uint32_t mapping_floor = 0, mapping_residue = 0;
    std::uint32_t submaps = 1, mux = 0;
    // mode
    std::uint32_t window = 0, transform = 0, mode_mapping = 0;
    bool setup_framing = true;
    std::size_t cut_setup = 0;  // bytes taken off the end of the setup header

    std::string identification() const
    {
        Bits b;
        b.put(1, 8);
        for (char c : std::string("vorbis")) b.put(static_cast<unsigned char>(c), 8);
        b.put(version, 32).put(static_cast<std::uint32_t>(channels), 8).put(rate, 32);
        b.put(0, 32).put(128000, 32).put(0, 32);
        b.put(static_cast<std::uint32_t>(small_block), 4).put(static_cast<std::uint32_t>(large_block), 4);
        b.put(id_framing, 1);
        return b.bytes();
    }
    static std::string comments()
    {
        Bits b;
        b.put(3, 8);
        for (char c : std::string("vorbis")) b.put(static_cast<unsigned char>(c), 8);
        const std::string vendor = "piq tests";
        b.put(vendor.size(), 32);
        for (char c : vendor) b.put(static_cast<unsigned char>(c), 8);
        b.put(0, 32).put(1, 1);
        return b.bytes();
    }
    std::string setup() const
    {
        auto ilog = [](std::uint32_t x) {
            int n = 0;
            for (; x; x >>= 1) ++n;
            return n;
        };
        Bits b;
        b.put(5, 8);
        for (char c : std::string("vorbis")) b.put(static_cast<unsigned char>(c), 8);
        b.put(2 - 1, 8);  // two codebooks
        // codebook 0
        b.put(sync, 24).put(dimensions, 16).put(entries, 24).put(0, 1);
        bool sparse = false;
        for (int l : lengths) sparse = sparse || l == 0;
        b.put(sparse, 1);
        for (int l : lengths) {
            if (sparse) b.put(l != 0, 1);
            if (l) b.put(static_cast<std::uint32_t>(l - 1), 5);
        }
        b.put(lookup, 4);
        if (lookup == 1 || lookup == 2) {
            b.put(0, 32).put(0, 32).put(4 - 1, 4).put(0, 1);
            for (std::uint32_t i = 0; i < (lookup == 1 ? 4 : entries * dimensions); ++i) b.put(i, 4);
        }
        // codebook 1: vectors of two, 2 values a dimension (4 entries)
        b.put(0x564342, 24).put(vector_dimensions, 16).put(vector_entries, 24).put(0, 1).put(0, 1);
        for (std::uint32_t i = 0; i < vector_entries; ++i) b.put(2 - 1, 5);
        b.put(vector_lookup, 4);
        if (vector_lookup == 1) {
            b.put(0, 32).put(0, 32).put(2 - 1, 4).put(0, 1);
            for (int i = 0; i < 2; ++i) b.put(static_cast<std::uint32_t>(i), 2);
        }
        b.put(0, 6).put(0, 16);  // one time transform
        b.put(0, 6).put(floor_type, 16);
        // floor 1: one partition of class 0, of as many points as floor_xs
        b.put(1, 5).put(0, 4);
        b.put(static_cast<std::uint32_t>(floor_xs.size() - 1), 3).put(0, 2).put(floor_subclass_book, 8);
        b.put(2 - 1, 2).put(static_cast<std::uint32_t>(range_bits), 4);
        for (std::uint32_t x : floor_xs) b.put(x, range_bits);
        // residue
        b.put(0, 6).put(residue_type, 16).put(begin, 24).put(end, 24).put(partition_size - 1, 24);
        b.put(classifications - 1, 6).put(classbook, 8);
        for (std::uint32_t c = 0; c < classifications; ++c) b.put(c == 0 ? 0 : 1, 3).put(0, 1);
        for (std::uint32_t c = 1; c < classifications; ++c) b.put(residue_book, 8);
        // mapping
        b.put(0, 6).put(mapping_type, 16).put(submaps > 1, 1);
        if (submaps > 1) b.put(submaps - 1, 4);
        b.put(coupling, 1);
        if (coupling) {
            b.put(0, 8);
            b.put(magnitude, ilog(static_cast<std::uint32_t>(channels - 1)));
            b.put(angle, ilog(static_cast<std::uint32_t>(channels - 1)));
        }
        b.put(0, 2);
        if (submaps > 1)
            for (int c = 0; c < channels; ++c) b.put(mux, 4);
        for (std::uint32_t s = 0; s < submaps; ++s) b.put(0, 8).put(mapping_floor, 8).put(mapping_residue, 8);
        // mode
        b.put(0, 6).put(1, 1).put(window, 16).put(transform, 16).put(mode_mapping, 8);
        b.put(setup_framing, 1);
        std::string bytes = b.bytes();
        bytes.resize(bytes.size() - std::min(cut_setup, bytes.size()));
        return bytes;
    }
    // The whole stream: the headers, then `audio` packets of a byte or
    // more ending at the granules given.
    std::string file(const std::vector<Packet>& audio = {}) const
    {
        std::vector<Packet> packets{{identification(), 0}, {comments(), 0}, {setup(), 0}};
        packets.insert(packets.end(), audio.begin(), audio.end());
        return pages(packets);
    }
};

}  // namespace ogg_files
