// Vorbis: the identification, comment and setup headers of a stream, read
// in full.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

namespace {

// Reads a Vorbis packet bit by bit, least significant bit first. Reading
// past the end sets `short_` and gives 0, and the header's reader checks
// it before using what it read.
class Bits {
public:
    // The reader keeps a reference, not a copy, so the packet must outlive it.
    explicit Bits(const std::vector<unsigned char>& packet) : data_(packet) {}
    std::uint32_t read(int count)
    {
        std::uint32_t value = 0;
        // A read that does not fit takes no bits at all: the position jumps to the end, so each
        // later read of one or more bits also fails and gives 0. A read of 0 bits succeeds even
        // there and gives 0.
        if (remaining() < static_cast<std::uint64_t>(count)) {
            short_ = true;
            position_ = data_.size() * 8;
            return 0;
        }
        // The first bit read becomes the lowest bit of the value. From the byte 0x05, read(1)
        // gives 1 and a following read(3) gives 2.
        for (int i = 0; i < count; ++i, ++position_)
            value |= static_cast<std::uint32_t>((data_[position_ / 8] >> (position_ % 8)) & 1) << i;
        return value;
    }
    std::uint64_t remaining() const { return data_.size() * std::uint64_t{8} - position_; }
    bool ended_early() const { return short_; }

private:
    const std::vector<unsigned char>& data_;
    std::uint64_t position_ = 0;
    bool short_ = false;
};

// The number of bits of x (0 for 0).
int ilog(std::uint64_t x)
{
    // ilog(7) is 3 and ilog(8) is 4. It gives the width of fields whose size depends on the
    // largest number they must hold.
    int n = 0;
    for (; x; x >>= 1) ++n;
    return n;
}

// The largest r with r to the power `dimensions` at most `entries`.
std::uint64_t lookup1_values(std::uint64_t entries, std::uint64_t dimensions)
{
    // Whether base to the power `dimensions` stays within entries. It stops at the first product
    // that is too large, so with entries of 24 bits the 64-bit product cannot overflow, even for
    // 65535 dimensions.
    auto fits = [&](std::uint64_t base) {
        std::uint64_t power = 1;
        for (std::uint64_t i = 0; i < dimensions; ++i) {
            power *= base;
            if (power > entries) return false;
        }
        return true;
    };
    // Near the root in floating point, then exactly.
    auto r = static_cast<std::uint64_t>(std::pow(static_cast<double>(entries), 1.0 / static_cast<double>(dimensions)));
    while (r > 0 && !fits(r)) --r;
    while (fits(r + 1)) ++r;
    // For 81 entries and 4 dimensions this is 3, as 3^4 = 81 and 4^4 = 256. Had the floating-point
    // root come out just under 3 and been cut to 2, the second loop would have raised it again.
    return r;
}

// What later sections need to know of a codebook. Once read_codebook has accepted it, dimensions
// and entries are both above 0, and read_residue relies on that when it divides by dimensions.
struct Codebook {
    std::uint32_t dimensions = 0, entries = 0;
    bool vector = false;  // has a lookup table: may decode vectors
};

// The checks of the setup header: a condition that fails, or bits that ran
// out before it was read, refuse the header.
bool fails(const Bits& b, bool condition) { return b.ended_early() || !condition; }
// The early end takes precedence over `why`: a read past the end gives 0, and a reason based on
// that 0 would mislead.
Reason refused(const Bits& b, const char* why) { return b.ended_early() ? "the setup header ends early" : why; }
const char* const ends_early = "the setup header ends early";

// The setup header, section by section (each after the previous one):
// codebooks, time transforms, floors, residues, mappings, modes.

Reason read_codebook(Bits& b, Codebook& book)
{
    // The read is an argument, so it is done before fails() looks at ended_early(); a read that
    // runs out inside the condition is therefore caught by the same call.
    if (fails(b, b.read(24) == 0x564342)) return refused(b, "a codebook without its sync pattern");
    book.dimensions = b.read(16);
    book.entries = b.read(24);
    if (fails(b, book.dimensions > 0)) return refused(b, "a codebook of dimension 0");
    if (fails(b, book.entries > 0)) return refused(b, "a codebook without entries");
    // The Kraft sum of the code lengths in units of 2^-32: exactly
    // 2^32 for a complete code, or a single code of any length.
    std::uint64_t kraft = 0, used = 0;
    // A code of length n takes 2^(32-n) units, so lengths 1, 2, 2 add up to 2^31 + 2^30 + 2^30 =
    // 2^32, a complete code. The length must be 1 to 32 for the shift. With fewer than 2^24
    // entries the sum stays below 2^55.
    auto add = [&](std::uint32_t length, std::uint64_t count) {
        kraft += count << (32 - length);
        used += count;
    };
    if (b.read(1)) {  // ordered: runs of entries of growing length
        std::uint32_t length = b.read(5) + 1;
        for (std::uint32_t entry = 0; entry < book.entries; ++length) {
            // The field is just wide enough for the entries left, but can still exceed them: with
            // 5 left it has 3 bits and may say 7.
            const std::uint32_t count = b.read(ilog(book.entries - entry));
            if (fails(b, count <= book.entries - entry)) return refused(b, "a codebook with more lengths than entries");
            if (fails(b, length <= 32 || count == 0)) return refused(b, "a codebook with a code longer than 32 bits");
            // A run of 0 only moves on to the next length. It can get here with length 33, for
            // which the shift in add would be invalid, so it must be skipped.
            if (count) add(length, count);
            entry += count;
            // Entries still without a length after 32 have no valid length to come. This also ends
            // the loop when each run is 0.
            if (fails(b, length <= 32 || entry == book.entries))
                return refused(b, "a codebook with a code longer than 32 bits");
        }
    } else {
        const bool sparse = b.read(1);
        // Stopping at the early end matters: a short packet may claim up to 2^24 - 1 entries.
        for (std::uint32_t entry = 0; entry < book.entries && !b.ended_early(); ++entry)
            if (!sparse || b.read(1)) add(b.read(5) + 1, 1);
        if (b.ended_early()) return ends_early;
    }
    if (fails(b, used > 0)) return refused(b, "a codebook with no entry in use");
    if (fails(b, kraft <= (std::uint64_t{1} << 32))) return refused(b, "a codebook whose codes overlap");
    // Lengths 1 and 2 alone would leave 2^30 units unused and are refused. A single used entry is
    // exempt, as it cannot fill the sum unless several codes share it.
    if (fails(b, kraft == (std::uint64_t{1} << 32) || used == 1)) return refused(b, "a codebook whose codes leave gaps");
    const std::uint32_t lookup = b.read(4);
    if (fails(b, lookup <= 2)) return refused(b, "a codebook lookup of an unknown type");
    if (lookup) {
        b.read(32);  // minimum
        b.read(32);  // delta
        const std::uint32_t value_bits = b.read(4) + 1;
        b.read(1);  // sequence
        if (b.ended_early()) return ends_early;
        // Type 1 stores one set of values shared by the dimensions, type 2 a value for each
        // dimension of each entry: for 81 entries of 4 dimensions, 3 values against 324.
        const std::uint64_t values = lookup == 1 ? lookup1_values(book.entries, book.dimensions)
                                                 : std::uint64_t{book.entries} * book.dimensions;
        if (fails(b, values > 0)) return refused(b, "a codebook lookup without values");
        // Checked before the loop, since type 2 can claim close to 2^40 values. Dividing the bits
        // left keeps the loop within the packet.
        if (fails(b, values <= b.remaining() / value_bits)) return refused(b, ends_early);
        // The values themselves are not kept; reading them brings the position to the next
        // section.
        for (std::uint64_t i = 0; i < values; ++i) b.read(static_cast<int>(value_bits));
        book.vector = true;
    }
    return {};
}

Reason read_floor(Bits& b, std::uint32_t book_count)
{
    const std::uint32_t type = b.read(16);
    if (fails(b, type != 0)) return refused(b, "a floor of type 0 (not read)");
    if (fails(b, type == 1)) return refused(b, "a floor of an unknown type");
    const std::uint32_t partitions = b.read(5);
    std::vector<std::uint32_t> partition_class(partitions);
    // One more than the highest class named. Partitions of classes 0 and 2 give 3, because class 1
    // has its record in the header too.
    int classes = 0;
    for (auto& c : partition_class) {
        c = b.read(4);
        classes = std::max(classes, static_cast<int>(c) + 1);
    }
    std::vector<std::uint32_t> class_dimensions(static_cast<std::size_t>(classes));
    for (auto& dimensions : class_dimensions) {
        dimensions = b.read(3) + 1;
        const std::uint32_t subclasses = b.read(2);
        // The class's own codebook is present only when it has subclasses; reading it otherwise
        // would shift all that follows.
        if (subclasses && fails(b, b.read(8) < book_count)) return refused(b, "a floor naming a codebook that is not there");
        for (std::uint32_t j = 0; j < (1u << subclasses); ++j) {
            const std::uint32_t book = b.read(8);
            // The number is stored plus one, with 0 for no codebook. With 4 codebooks, 4 names the
            // last one and 5 is refused.
            if (fails(b, book == 0 || book - 1 < book_count)) return refused(b, "a floor naming a codebook that is not there");
        }
    }
    b.read(2);  // multiplier
    const int range_bits = static_cast<int>(b.read(4));
    // The two ends of the range are points as well, so they count towards the 65 and no point read
    // may repeat them.
    std::vector<std::uint32_t> xs{0, 1u << range_bits};
    for (std::uint32_t c : partition_class)
        for (std::uint32_t j = 0; j < class_dimensions[c]; ++j) {
            xs.push_back(b.read(range_bits));
            if (fails(b, xs.size() <= 65)) return refused(b, "a floor of more than 65 points");
        }
    if (b.ended_early()) return ends_early;
    // Sorting brings equal positions side by side for adjacent_find. Points must differ because a
    // decoder interpolates between neighbours and divides by their distance.
    std::sort(xs.begin(), xs.end());
    if (fails(b, std::adjacent_find(xs.begin(), xs.end()) == xs.end())) return refused(b, "a floor with two points at one place");
    return {};
}

Reason read_residue(Bits& b, const std::vector<Codebook>& books)
{
    const auto book_count = static_cast<std::uint32_t>(books.size());
    if (fails(b, b.read(16) <= 2)) return refused(b, "a residue of an unknown type");
    const std::uint32_t begin = b.read(24), end = b.read(24);
    const std::uint32_t partition_size = b.read(24) + 1;
    const std::uint32_t classifications = b.read(6) + 1;
    const std::uint32_t classbook = b.read(8);
    if (fails(b, begin <= end)) return refused(b, "a residue that ends before it begins");
    if (fails(b, classbook < book_count)) return refused(b, "a residue naming a codebook that is not there");
    // A decoded classification number stands for `dimensions` digits
    // in base `classifications`: the book may not hold more numbers.
    std::uint64_t combinations = 1;
    // With 3 classifications and 2 dimensions the book needs 9 entries. Stopping once the product
    // exceeds the entries keeps it far from overflow.
    for (std::uint32_t d = 0; d < books[classbook].dimensions && combinations <= books[classbook].entries; ++d)
        combinations *= classifications;
    if (fails(b, combinations <= books[classbook].entries)) return refused(b, "a residue whose classbook is too small");
    std::vector<std::uint32_t> cascade(classifications);
    for (auto& c : cascade) {
        // A mask of eight passes: the low 3 bits, then a flag, then the high 5 bits if the flag is
        // set.
        c = b.read(3);
        if (b.read(1)) c |= b.read(5) << 3;
    }
    // The codebook numbers follow after all the masks, hence a second loop. A mask of 5 has books
    // for passes 0 and 2.
    for (std::uint32_t c : cascade)
        for (int pass = 0; pass < 8; ++pass)
            if (c & (1u << pass)) {
                const std::uint32_t book = b.read(8);
                if (fails(b, book < book_count)) return refused(b, "a residue naming a codebook that is not there");
                if (fails(b, books[book].vector)) return refused(b, "a residue decoding with a codebook without values");
                if (fails(b, partition_size % books[book].dimensions == 0))
                    return refused(b, "a residue partition that its codebook's dimension does not divide");
            }
    return {};
}

Reason read_mapping(Bits& b, std::uint32_t channels, std::uint32_t floors, std::uint32_t residues)
{
    if (fails(b, b.read(16) == 0)) return refused(b, "a mapping of an unknown type");
    const std::uint32_t submaps = b.read(1) ? b.read(4) + 1 : 1;
    if (b.read(1)) {
        const std::uint32_t steps = b.read(8) + 1;
        for (std::uint32_t s = 0; s < steps; ++s) {
            // channels is at least 1 here, checked in the identification header. Six channels give
            // 3-bit fields, which can also say 6 or 7, hence the range check. Mono gives 0-bit
            // fields, both 0, so a coupling in a mono stream is refused.
            const std::uint32_t magnitude = b.read(ilog(channels - 1));
            const std::uint32_t angle = b.read(ilog(channels - 1));
            if (fails(b, magnitude != angle && magnitude < channels && angle < channels))
                return refused(b, "a mapping coupling channels that are not there");
        }
    }
    if (fails(b, b.read(2) == 0)) return refused(b, "a mapping with its reserved bits set");
    // With a single submap the header holds no choice for each channel, so nothing may be read.
    if (submaps > 1)
        for (std::uint32_t c = 0; c < channels; ++c)
            if (fails(b, b.read(4) < submaps)) return refused(b, "a mapping naming a submap that is not there");
    for (std::uint32_t s = 0; s < submaps; ++s) {
        // Skipped to reach the floor number.
        b.read(8);
        if (fails(b, b.read(8) < floors)) return refused(b, "a mapping naming a floor that is not there");
        if (fails(b, b.read(8) < residues)) return refused(b, "a mapping naming a residue that is not there");
    }
    return {};
}

Reason read_mode(Bits& b, std::uint32_t mappings)
{
    // The block size flag; both values are valid.
    b.read(1);
    if (fails(b, b.read(16) == 0)) return refused(b, "a mode with an unknown window");
    if (fails(b, b.read(16) == 0)) return refused(b, "a mode with an unknown transform");
    if (fails(b, b.read(8) < mappings)) return refused(b, "a mode naming a mapping that is not there");
    return {};
}

// The setup header after its type and name.
Reason read_setup(Bits& b, const VorbisStream& stream)
{
    // Counts are stored less one, so there is at least one codebook. If the count itself is
    // missing, the one book made here fails at its first read.
    std::vector<Codebook> books(b.read(8) + 1);
    for (Codebook& book : books)
        if (Reason why = read_codebook(b, book)) return why;
    const auto book_count = static_cast<std::uint32_t>(books.size());

    const std::uint32_t times = b.read(6) + 1;
    for (std::uint32_t i = 0; i < times; ++i)
        if (fails(b, b.read(16) == 0)) return refused(b, "a time transform other than 0");

    // The counts of floors and residues bound the numbers read_mapping accepts, as the count of
    // mappings does for read_mode; so the order of the sections matters here too.
    const std::uint32_t floors = b.read(6) + 1;
    for (std::uint32_t i = 0; i < floors; ++i)
        if (Reason why = read_floor(b, book_count)) return why;

    const std::uint32_t residues = b.read(6) + 1;
    for (std::uint32_t i = 0; i < residues; ++i)
        if (Reason why = read_residue(b, books)) return why;

    const std::uint32_t mappings = b.read(6) + 1;
    const auto channels = static_cast<std::uint32_t>(stream.channels);
    for (std::uint32_t i = 0; i < mappings; ++i)
        if (Reason why = read_mapping(b, channels, floors, residues)) return why;

    const std::uint32_t modes = b.read(6) + 1;
    for (std::uint32_t i = 0; i < modes; ++i)
        if (Reason why = read_mode(b, mappings)) return why;
    if (fails(b, b.read(1) == 1)) return refused(b, "a setup header without its framing bit");
    return {};
}

bool is_header(const std::vector<unsigned char>& packet, unsigned char type)
{
    return packet.size() >= 7 && packet[0] == type && std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

}  // namespace

// headers must hold the three packets in order; they are indexed without a check. On a refusal
// stream may already be partly filled in.
Reason check_vorbis_headers(const std::vector<std::vector<unsigned char>>& headers, VorbisStream& stream)
{
    const auto& id = headers[0];
    if (!is_header(id, 1) || id.size() < 30) return "a stream that is not Vorbis";
    if (le32(id.data() + 7) != 0) return "a Vorbis version other than 0";
    stream.channels = id[11];
    const std::uint32_t rate = le32(id.data() + 12);
    stream.rate = rate;
    // Two exponents of 2 in one byte: 0xB8 gives a short block of 2^8 = 256 and a long one of 2^11
    // = 2048.
    const unsigned small = id[28] & 0x0F, large = id[28] >> 4;
    if (stream.channels < audio_min_channels || stream.channels > audio_max_channels)
        return std::to_string(stream.channels) + " channels; 1 to 8 are read";
    if (rate < audio_min_rate || rate > audio_max_rate)
        return "a rate of " + std::to_string(rate) + " Hz; 8000 to 192000 are read";
    if (small < 6 || large > 13 || small > large) return "block sizes other than 64 to 8192, the short first";
    if (!(id[29] & 1)) return "an identification header without its framing bit";
    // The Ogg side allows half of this for each audio packet when it checks stream positions.
    stream.blocksize_1 = 1u << large;

    const auto& comments = headers[1];
    if (!is_header(comments, 3)) return "no comment header";
    // 64 bits wide, so that adding a claimed length near 2^32 cannot wrap round to a place inside
    // the packet.
    std::uint64_t at = 7;
    auto length_at = [&](std::uint64_t where) -> std::optional<std::uint32_t> {
        if (where + 4 > comments.size()) return std::nullopt;
        return le32(comments.data() + where);
    };
    const auto vendor = length_at(at);
    if (!vendor) return "a comment header that ends early";
    // The length is not compared with the packet here: one that is too large puts `at` past the
    // end, where the next length_at gives nothing.
    at += 4 + *vendor;
    const auto count = length_at(at);
    if (!count) return "a comment header that ends early";
    at += 4;
    // The count may claim billions, but each pass moves on by at least 4 bytes, so the packet's
    // size bounds the loop.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto length = length_at(at);
        if (!length) return "a comment header that ends early";
        at += 4 + *length;
    }
    // The byte after the last comment must exist and have its lowest bit, the framing bit, set.
    if (at >= comments.size() || !(comments[at] & 1)) return "a comment header that ends early";

    if (!is_header(headers[2], 5)) return "no setup header";
    // The seven bytes of type and name are dropped. The copy must stay alive while read_setup
    // runs, since bits refers to it.
    std::vector<unsigned char> setup(headers[2].begin() + 7, headers[2].end());
    Bits bits(setup);
    return read_setup(bits, stream);
}

}  // namespace piq::formats
