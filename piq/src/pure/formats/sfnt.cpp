// TrueType and OpenType fonts: the signature and the table directory.
#include <cstring>

#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

Reason check_sfnt(Bytes d)
{
    const std::size_t size = d.size();
    if (size < 12) return size == 0 ? "empty file" : "not a font file";
    if (std::memcmp(d.data(), "ttcf", 4) == 0) return {};
    static const char* const signatures[] = {"\x00\x01\x00\x00", "OTTO", "true"};
    bool sfnt = false;
    for (const char* s : signatures) sfnt = sfnt || std::memcmp(d.data(), s, 4) == 0;
    if (!sfnt) return "not a TrueType or OpenType font file";
    // The table directory must lie in the file, and so must every table.
    const std::uint64_t tables = be16(d.data() + 4);
    if (tables == 0 || 12 + 16 * tables > size) return "damaged font file (table directory)";
    for (std::uint64_t i = 0; i < tables; ++i) {
        const unsigned char* record = d.data() + 12 + 16 * i;
        if (std::uint64_t{be32(record + 8)} + be32(record + 12) > size)
            return "damaged font file (table outside the file)";
    }
    return {};
}

}  // namespace piq::formats
