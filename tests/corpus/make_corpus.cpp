// Makes the hostile-input corpus: damaged PNG, JPEG, Ogg, WAV, TrueType and XML
// files, each of which every loader must refuse (null handle) without a
// crash, a hang or a leak, and faulty animation books with the files they
// name.
//
// usage: make_corpus OUTPUT_DIR FONT.ttf SOUND.ogg
// Writes OUTPUT_DIR/{png,jpeg,ogg,wav,ttf,xml}/NAME.{png,jpg,ogg,wav,ttf,xml} and OUTPUT_DIR/books/.
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ogg_files.hpp"
#include "wav_files.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, just as
// an empty file does, so code that indexes into the result has to check its size first.
Bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces are the default stream iterator, which stands for the end of the stream.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates the missing parent directories first, so the corpus functions can name nested paths in
// any order. Empty bytes still make a file, which is how the "empty" cases are written.
void write_file(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies by the string's length, so a zero byte inside a std::string is kept. A plain literal
// passed here becomes a std::string first and would stop at its first zero byte.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The first n bytes, or all of them when b is shorter, so a fixed cut such as 1000 cannot read
// past the end of a small input.
Bytes prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size()))); }

// A deterministic pseudo-random byte stream (no seed from the clock: the
// corpus is the same at every build).
Bytes noise(std::size_t n, uint32_t seed)
{
    Bytes b(n);
    for (auto& c : b) {
        // A linear congruential step, reduced modulo 2^32 by unsigned wraparound. With seed 7 the
        // first state is 7 * 1664525 + 1013904223 = 1025555898.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. From the state 1025555898 it is 61.
        c = static_cast<unsigned char>(seed >> 24);
    }
    return b;
}

// The first argument is taken by value and extended, so the caller's own vector stays as it was.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Stores v most significant byte first, the order PNG and TrueType use: 65536 becomes 00 01 00 00.
// The four bytes from `at` must already exist, since nothing is inserted and the range is not
// checked.
void put32(Bytes& b, std::size_t at, uint32_t v)
{
    b[at] = static_cast<unsigned char>(v >> 24);
    b[at + 1] = static_cast<unsigned char>(v >> 16);
    b[at + 2] = static_cast<unsigned char>(v >> 8);
    b[at + 3] = static_cast<unsigned char>(v);
}

// A small valid PNG (RGBA, 16 x 8) written with libpng.
Bytes valid_png()
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Sends libpng's output to memory: the address of `out` travels as the I/O pointer, and the
    // callback appends each block to it. It must be set before the first write call.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, 16, 8, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row of 16 pixels at 4 bytes each, reused for all 8 rows.
    std::vector<unsigned char> row(16 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The factors keep each channel within a byte: x * 16 reaches 240 and y * 32 reaches
            // 224. Pixel (3, 2) is 48, 64, 100, 200.
            row[static_cast<std::size_t>(x * 4)] = static_cast<unsigned char>(x * 16);
            row[static_cast<std::size_t>(x * 4 + 1)] = static_cast<unsigned char>(y * 32);
            row[static_cast<std::size_t>(x * 4 + 2)] = 100;
            row[static_cast<std::size_t>(x * 4 + 3)] = 200;
        }
        png_write_row(png, row.data());
    }
    // Writes the closing IEND chunk, which is 12 bytes long: png_corpus cuts exactly that many off
    // the end for one of its truncated files.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Rewrites the CRC of the chunk whose data starts at data_at (length len).
void fix_crc(Bytes& b, std::size_t type_at, std::size_t len)
{
    // type_at is the offset of the chunk's type, not of its data. The checksum covers the 4 type
    // bytes and the data but not the length field, and is stored right after the data. For IHDR,
    // type_at 12 and len 13 cover bytes 12 to 28 and write bytes 29 to 32.
    uLong crc = crc32(0, &b[type_at], static_cast<uInt>(len + 4));
    put32(b, type_at + 4 + len, static_cast<uint32_t>(crc));
}

// Compresses a 32 x 16 RGB pattern in memory with libjpeg and returns the bytes, as the sound
// starting point for the damaged JPEGs.
Bytes valid_jpeg()
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // an error through it and keeps this pointer while it clears the rest of the structure.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and replaces it as it grows. `mem` and `size` hold the
    // final values only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = 32;
    c.image_height = 16;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(32 * 3);
    while (c.next_scanline < c.image_height) {
        // The conversion keeps the value modulo 256: byte 40 of row 3 is 280 + 39 = 319, stored as
        // 63.
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * 7 + c.next_scanline * 13);
        JSAMPROW r = row.data();
        // This call advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    // Copied after the finish, when the size is final, and before the buffer is freed.
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&c);
    // jpeg_destroy_compress leaves the buffer of jpeg_mem_dest to the caller, so it is released
    // here.
    free(mem);
    return out;
}

// Offset of the first JPEG marker of that kind (0xFF, marker), or 0.
std::size_t find_marker(const Bytes& b, unsigned char marker)
{
    // A plain scan of byte pairs that does not follow segment lengths. Writing the bound as i + 1
    // keeps an empty vector from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return i;
    // Offset 0 can mean "not found" because a JPEG begins with its start-of-image marker, so no
    // other kind of marker can be there.
    return 0;
}

// Each damaged header starts from a fresh copy of the same valid picture. Where a field of IHDR is
// changed, fix_crc follows, so that a reader gets as far as the field itself instead of stopping
// at a checksum mismatch.
void png_corpus(const fs::path& dir)
{
    const Bytes good = valid_png();
    write_file(dir / "empty.png", {});
    write_file(dir / "one_byte.png", {0x89});
    // The cuts fall at telling places: 8 leaves only the signature, 20 ends after the width, 33
    // ends after the whole IHDR chunk (8 + 4 + 4 + 13 + 4), and size - 12 lacks only IEND.
    for (std::size_t cut : {8ul, 20ul, 33ul, good.size() / 2, good.size() - 12})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".png"), prefix(good, cut));
    Bytes bad_signature = good;
    bad_signature[1] = 'Q';
    write_file(dir / "bad_signature.png", bad_signature);
    Bytes bad_crc = good;
    // Flipping every bit of one checksum byte is sure to make it differ from the computed one.
    // Here fix_crc must not be called, as the mismatch is the case.
    bad_crc[29] ^= 0xFF;  // IHDR's CRC
    write_file(dir / "bad_header_checksum.png", bad_crc);
    // IHDR: length at 8, type at 12, data at 16 (width, height, depth, colour type...).
    Bytes huge = good;
    // The largest width the PNG format permits, with a height of 1: the dimension is legal as a
    // number, but a row would take almost 8 GiB at 4 bytes a pixel.
    put32(huge, 16, 0x7FFFFFFF);
    put32(huge, 20, 1);
    fix_crc(huge, 12, 13);
    write_file(dir / "absurd_width.png", huge);
    Bytes huge2 = good;
    // 65536 * 65536 is 2^32, which becomes 0 in 32-bit arithmetic, so a size check done in that
    // width would see an empty picture.
    put32(huge2, 16, 65536);
    put32(huge2, 20, 65536);
    fix_crc(huge2, 12, 13);
    write_file(dir / "absurd_area.png", huge2);
    Bytes zero = good;
    // Only the width is zeroed; the height stays 8.
    put32(zero, 16, 0);
    fix_crc(zero, 12, 13);
    write_file(dir / "zero_width.png", zero);
    Bytes depth = good;
    depth[24] = 3;  // bit depth 3 does not exist
    fix_crc(depth, 12, 13);
    write_file(dir / "bad_bit_depth.png", depth);
    Bytes colour = good;
    colour[25] = 5;  // colour type 5 does not exist
    fix_crc(colour, 12, 13);
    write_file(dir / "bad_colour_type.png", colour);
    // 33 bytes keep the signature and an intact IHDR, so a reader accepts the header and then
    // finds noise where the next chunk should begin.
    write_file(dir / "garbage_after_header.png", concat(prefix(good, 33), noise(4000, 7)));
    write_file(dir / "garbage.png", noise(3000, 11));
    write_file(dir / "text_file.png", text("Ceci n'est pas une image.\n"));
}

void jpeg_corpus(const fs::path& dir)
{
    const Bytes good = valid_jpeg();
    write_file(dir / "empty.jpg", {});
    write_file(dir / "one_byte.jpg", {0xFF});
    // 2 leaves only the start-of-image marker, 20 ends after the JFIF segment that follows it, and
    // size - 2 removes only the end-of-image marker.
    for (std::size_t cut : {2ul, 20ul, good.size() / 3, good.size() / 2, good.size() - 2})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".jpg"), prefix(good, cut));
    Bytes bad_soi = good;
    bad_soi[1] = 0x00;
    write_file(dir / "bad_signature.jpg", bad_soi);
    // jpeg_set_defaults gives a baseline picture, whose frame header has the marker 0xC0. The
    // edits below are made only if it was found, since they index relative to it.
    std::size_t sof = find_marker(good, 0xC0);
    if (sof) {
        // SOF0: marker, length (2), precision (1), height (2), width (2).
        Bytes huge = good;
        // Height and width both become 65535, above the 65500 that libjpeg accepts as its maximum.
        // JPEG headers carry no checksum, so there is nothing to repair.
        huge[sof + 5] = 0xFF;
        huge[sof + 6] = 0xFF;
        huge[sof + 7] = 0xFF;
        huge[sof + 8] = 0xFF;
        write_file(dir / "absurd_dimensions.jpg", huge);
        Bytes zero = good;
        // The width stays 32. In the format a height of 0 announces that the line count comes
        // later, and this file does not supply one.
        zero[sof + 5] = 0;
        zero[sof + 6] = 0;
        write_file(dir / "zero_height.jpg", zero);
        Bytes precision = good;
        // The sample precision, 8 bits in the valid picture, sits after the 2 marker bytes and the
        // 2 length bytes.
        precision[sof + 4] = 3;
        write_file(dir / "bad_precision.jpg", precision);
    }
    write_file(dir / "garbage_after_header.jpg", concat(prefix(good, 20), noise(4000, 13)));
    // The three leading bytes look like the start of a JPEG, so a loader that picks the decoder by
    // signature goes on into the noise.
    write_file(dir / "garbage.jpg", concat({0xFF, 0xD8, 0xFF}, noise(3000, 17)));
    write_file(dir / "text_file.jpg", text("Ceci n'est pas une photo.\n"));
}

// `good` is a real sound file given on the command line. It may be empty, so each case built from
// it is guarded by a size check, and its file is simply not written when there are too few bytes.
void ogg_corpus(const fs::path& dir, const Bytes& good)
{
    write_file(dir / "empty.ogg", {});
    write_file(dir / "one_byte.ogg", {'O'});
    // 4 keeps only the page's capture pattern, 27 the fixed part of the page header without its
    // segment table, and 58 the usual first Vorbis page: 27 + 1 + a 30-byte identification packet.
    if (!good.empty())
        for (std::size_t cut : {4ul, 27ul, 58ul, 200ul, good.size() / 2})
            write_file(dir / ("truncated_" + std::to_string(cut) + ".ogg"), prefix(good, cut));
    Bytes bad = good;
    if (bad.size() > 4) {
        bad[0] = 'X';
        write_file(dir / "bad_signature.ogg", bad);
    }
    Bytes bad_crc = good;
    if (bad_crc.size() > 30) {
        // Bytes 22 to 25 of an Ogg page hold its checksum. XOR with a nonzero value changes each
        // of them, while the rest of the page stays intact.
        for (std::size_t i = 22; i < 26; ++i) bad_crc[i] ^= 0x5A;  // first page's checksum
        write_file(dir / "bad_checksum.ogg", bad_crc);
    }
    write_file(dir / "garbage_after_header.ogg", concat(text("OggS"), noise(5000, 19)));
    write_file(dir / "garbage.ogg", noise(5000, 23));
    write_file(dir / "text_file.ogg", text("Ceci n'est pas un son.\n"));
}

// Whole Ogg Vorbis streams, their pages' checksums right, whose headers
// hold what a decoder divides by or indexes with: zero or out of range.
void vorbis_corpus(const fs::path& dir)
{
    using ogg_files::Vorbis;
    // One named change to the default stream. The change is a plain function pointer, so the
    // lambdas in the table must not capture anything.
    struct Case {
        const char* name;
        void (*change)(Vorbis&);
    };
    // Each case breaks one relation between fields. Four codes of length 1 cannot coexist, as
    // there are only two such codes. With 40 classifications, codebook 0 is too small at 4 entries
    // of 1 dimension. With vector_lookup 0, codebook 1 holds no values though the residue refers
    // to it. Mapping 200 is named where only mapping 0 exists.
    const Case cases[] = {
        {"no_channel", [](Vorbis& v) { v.channels = 0; }},
        {"rate_50", [](Vorbis& v) { v.rate = 50; }},
        {"rate_0", [](Vorbis& v) { v.rate = 0; }},
        {"codebook_dimension_0", [](Vorbis& v) { v.vector_dimensions = 0; }},
        {"codes_overlap", [](Vorbis& v) { v.lengths = {1, 1, 1, 1}; }},
        {"classbook_too_small", [](Vorbis& v) { v.classifications = 40; }},
        {"floor_points_at_one_place", [](Vorbis& v) { v.floor_xs = {9, 9}; }},
        {"residue_book_without_values", [](Vorbis& v) { v.vector_lookup = 0; }},
        {"mode_mapping_not_there", [](Vorbis& v) { v.mode_mapping = 200; }},
    };
    for (const Case& c : cases) {
        // A new Vorbis for each case, so that one change does not carry over to the next.
        Vorbis v;
        c.change(v);
        // file() computes the page checksums after the change, so the fault is met in the headers
        // themselves. One 3-byte audio packet follows them. The "vorbis_" prefix keeps these names
        // apart from those of ogg_corpus, which writes to the same directory.
        write_file(dir / (std::string("vorbis_") + c.name + ".ogg"), text(v.file({{"\x01\x11\x22", 0}})));
    }
}

// WAV files whose headers lie (rates and channel counts SDL's conversion
// cannot take, encodings not read, sizes past the end) or that are cut.
void wav_corpus(const fs::path& dir)
{
    using wav_files::chunk;
    using wav_files::Format;
    using wav_files::riff;
    // 4000 bytes are 1000 frames of the default format, at 2 channels of 2 bytes.
    const std::string frames(4000, '\x35');
    // Applies the change before Format::chunk() runs, so block align and byte rate follow the
    // changed fields unless the case sets them. The sizes of the chunks and of the RIFF header
    // stay true.
    auto with = [&](void (*change)(Format&)) {
        Format f;
        change(f);
        return text(riff(f.chunk() + chunk("data", frames)));
    };
    write_file(dir / "rate_50.wav", with([](Format& f) { f.rate = 50; }));
    write_file(dir / "rate_100000000.wav", with([](Format& f) { f.rate = 100000000; }));
    write_file(dir / "rate_0.wav", with([](Format& f) { f.rate = 0; }));
    // Block align would follow the channel count down to 0, so it is fixed at 2 to leave the
    // missing channels as the fault.
    write_file(dir / "no_channel.wav", with([](Format& f) { f.channels = 0, f.block_align = 2; }));
    // The derived block align, 65535 * 16 / 8 = 131070, does not fit its 16-bit field and is
    // stored as 65534.
    write_file(dir / "channels_65535.wav", with([](Format& f) { f.channels = 65535; }));
    // As with no_channel, block align is given by hand, since 0 bits would derive 0.
    write_file(dir / "bits_0.wav", with([](Format& f) { f.bits = 0, f.block_align = 4; }));
    // Block align becomes 2 * 24 / 8 = 6, so the 4000 data bytes make 666 frames with 4 bytes left
    // over.
    write_file(dir / "bits_24.wav", with([](Format& f) { f.bits = 24; }));
    // 0 counts as a given value, because only a negative block_align asks for the derived one. The
    // byte rate follows it to 0.
    write_file(dir / "block_align_0.wav", with([](Format& f) { f.block_align = 0; }));
    // Tag 2 is Microsoft ADPCM. Left to itself, block align would come out as 2 * 4 / 8 = 1, so
    // the 0 must be set. The extra bytes make the chunk's body 20 bytes long.
    write_file(dir / "ms_adpcm_block_align_0.wav",
               with([](Format& f) { f.tag = 2, f.bits = 4, f.block_align = 0, f.extra = std::string(4, '\0'); }));
    write_file(dir / "ima_adpcm_block_align_0.wav",
               with([](Format& f) { f.tag = 0x11, f.bits = 4, f.block_align = 0, f.extra = std::string(4, '\0'); }));
    write_file(dir / "float.wav", with([](Format& f) { f.tag = 3, f.bits = 32; }));
    // Only the tag and the channel count are present. The explicit length 4 is needed because the
    // literal contains zero bytes and would otherwise end after its first byte.
    write_file(dir / "fmt_4_bytes.wav", text(riff(chunk("fmt ", std::string("\x01\x00\x02\x00", 4)) + chunk("data", frames))));
    // The data header is put together by hand because chunk() writes the true size. It announces
    // 0x7FFFFFF0 bytes where 4000 follow.
    write_file(dir / "data_past_the_end.wav",
               text(riff(Format{}.chunk() + "data" + wav_files::le32(0x7FFFFFF0) + frames)));
    write_file(dir / "no_data.wav", text(riff(Format{}.chunk())));
    const Bytes good = with([](Format&) {});
    // The valid file has 4044 bytes. 4 keeps "RIFF", 12 the whole RIFF header, 30 stops 10 bytes
    // into the body of the fmt chunk, and 44 keeps all the headers without a single sample.
    for (std::size_t cut : {4ul, 12ul, 30ul, 44ul})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".wav"), prefix(good, cut));
    write_file(dir / "garbage_after_header.wav", concat(prefix(good, 12), noise(3000, 29)));
    write_file(dir / "text_file.wav", text("Ceci n'est pas un son.\n"));
}

void ttf_corpus(const fs::path& dir, const Bytes& good)
{
    write_file(dir / "empty.ttf", {});
    // The braces make a vector of one byte whose value is 0, not an empty one.
    write_file(dir / "one_byte.ttf", {0});
    for (std::size_t cut : {4ul, 12ul, 100ul, 1000ul, good.size() / 2})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".ttf"), prefix(good, cut));
    // The edits below reach byte 135 at the furthest, so this bound keeps all of them inside the
    // font.
    if (good.size() > 300) {
        Bytes bad = good;
        bad[0] = 'X';
        bad[1] = 'Y';
        write_file(dir / "bad_signature.ttf", bad);
        // Table records start at 12: tag, checksum, offset, length (16 bytes each).
        Bytes offsets = good;
        // Visits the first eight table records, at 12, 28 and so on to 124, and changes the offset
        // field 8 bytes into each, so that the tables seem to lie far past the end of the file.
        for (std::size_t rec = 12; rec + 16 <= 12 + 16 * 8; rec += 16) put32(offsets, rec + 8, 0x7FFFFFF0);
        write_file(dir / "absurd_table_offsets.ttf", offsets);
        Bytes tables = good;
        // The table count is a 16-bit big-endian number at bytes 4 and 5. 65535 records would need
        // a directory of 12 + 65535 * 16 = 1048572 bytes.
        tables[4] = 0xFF;  // number of tables
        tables[5] = 0xFF;
        write_file(dir / "absurd_table_count.ttf", tables);
    }
    // A version 1.0 signature, a count of 9 tables and the first of the search fields (128). The
    // rest of the 12-byte header and the table records come from the noise.
    write_file(dir / "garbage_after_header.ttf", concat(Bytes{0, 1, 0, 0, 0, 9, 0, 128}, noise(4000, 29)));
    write_file(dir / "text_file.ttf", text("Ceci n'est pas une police.\n"));
}

void xml_corpus(const fs::path& dir)
{
    write_file(dir / "empty.xml", {});
    write_file(dir / "one_byte.xml", {'<'});
    // The inner element is still open when the outer one is closed, so the document is not well
    // formed.
    write_file(dir / "unclosed.xml", text("<informations><nom_programme>x</informations>"));
    write_file(dir / "truncated.xml", text("<?xml version=\"1.0\"?>\n<informations><amis><ami sexe=\"fem"));
    // 100000 elements opened and none closed, 300000 bytes in all. A parser or a tree walk that
    // recurses once per level would need that much stack depth.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    write_file(dir / "deep_nesting.xml", text(deep));
    // A loader that resolved this entity would put the contents of a local file into the value of
    // nom_programme.
    write_file(dir / "external_entity.xml",
               text("<?xml version=\"1.0\"?>\n<!DOCTYPE informations [<!ENTITY secret SYSTEM "
                    "\"file:///etc/passwd\">]>\n<informations><nom_programme>&secret;</nom_programme>"
                    "</informations>\n"));
    // Loading this document type would need a network request, here to the local machine. The
    // document is otherwise well formed, so the reference is the only ground for refusal.
    write_file(dir / "external_dtd.xml",
               text("<?xml version=\"1.0\"?>\n<!DOCTYPE informations SYSTEM \"http://127.0.0.1:9/x.dtd\">\n"
                    "<informations/>\n"));
    // Each entity holds ten references to the one before it, so lol9 stands for 10^9 copies of
    // "lol", about 3 GB, from a very short file.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        // The first entity has no number: lol1 refers to &lol; and lol2 to &lol1;.
        for (int k = 0; k < 10; ++k) laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<informations><nom_programme>&lol9;</nom_programme></informations>\n";
    write_file(dir / "entity_expansion.xml", text(laughs));
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte, and 0xFF does not
    // occur in UTF-8 at all.
    write_file(dir / "not_utf8.xml", concat(text("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>"), Bytes{0xC3, 0x28, 0xFF, '<', '/', 'a', '>'}));
    // Here the declared encoding is a real one, but 0x81 begins a two-byte character and 0x01
    // cannot be its second byte.
    write_file(dir / "undecodable_encoding.xml",
               text("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<informations>\x81\x01</informations>\n"));
    write_file(dir / "garbage.xml", noise(3000, 31));
    write_file(dir / "text_file.xml", text("Ceci n'est pas un document XML.\n"));
}

// Animation books that the loader must refuse, with the files they name:
//   books/images/   sheet.png (16 x 8), sub/dot.png, not_an_image.png (text),
//                   walk.xml (a book where an image belongs)
//   books/sounds/   beep.ogg, damaged.ogg (truncated), not_a_sound.ogg (text)
//   books/          secret.png and secret.ogg, outside both directories
//   books/refused/  NAME.xml, one fault each
//   books/allowed/  NAME.xml, unusual books that the format allows
//   books/refused.txt  "NAME<TAB>a part of the reason" per refused book, with
//                      "<TAB>decoded" when only a decoded sound shows the fault
//                      (without the audio open, a sound file need only exist)
//   books/allowed.txt  "NAME<TAB>why it is allowed" per allowed book
void book_corpus(const fs::path& dir, const Bytes& sound)
{
    // The one 16 x 8 picture serves as sheet, dot and secret. The rectangle cases below depend on
    // that size.
    const Bytes png = valid_png();
    write_file(dir / "images" / "sheet.png", png);
    write_file(dir / "images" / "sub" / "dot.png", png);
    write_file(dir / "images" / "not_an_image.png", text("Ceci n'est pas une image.\n"));
    write_file(dir / "sounds" / "beep.ogg", sound);
    write_file(dir / "sounds" / "damaged.ogg", prefix(sound, sound.size() / 3));
    write_file(dir / "sounds" / "not_a_sound.ogg", text("Ceci n'est pas un son.\n"));
    // Both secret files are valid, so a book that reaches them through its path would load. Only
    // the check of the path can make the loader refuse it.
    write_file(dir / "secret.png", png);
    write_file(dir / "secret.ogg", sound);

    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<animation_book>\n";
    const std::string tail = "</animation_book>\n";
    auto book = [&](const std::string& body) { return head + body + tail; };
    const std::string image = "<image file=\"sheet.png\"/>";
    const std::string frame = "<frame delay=\"2\">" + image + "</frame>";
    // An animation of one layer and one channel with these frames.
    auto anim = [&](const std::string& frames, const std::string& name = "a") {
        return "<animation name=\"" + name + "\" layers=\"1\" channels=\"1\">" + frames + "</animation>\n";
    };
    // Attributes are pasted in as written, so a case may leave out `file` or give a faulty number.
    // On the 16 x 8 sheet, x 9 with width 8 ends at 17, one past the edge. In
    // rectangle_at_int_max, x plus width is 4294967294, which wraps to -2 in 32 bits and would
    // pass a naive comparison.
    auto with_image = [&](const std::string& attributes) {
        return book(anim("<frame delay=\"1\"><image " + attributes + "/></frame>"));
    };
    // A valid image comes first, so the frame is complete and the sound is the only possible
    // fault.
    auto with_sound = [&](const std::string& attributes) {
        return book(anim("<frame delay=\"1\">" + image + "<sound " + attributes + "/></frame>"));
    };
    // The delay is text, not a number, so that a case can give a sign, a space or too many digits.
    // 2147483648 is one more than an int holds, while 2147483647 appears among the allowed books.
    auto with_delay = [&](const std::string& delay) {
        return book(anim("<frame delay=\"" + delay + "\">" + image + "</frame>"));
    };
    write_file(dir / "images" / "walk.xml", text(book(anim(frame, "walk"))));

    // Used by both tables, with two meanings for `reason`: for a refused book it is a part of the
    // expected message, for an allowed one an explanation. `text` is a std::string because some
    // bodies, such as the PNG and the noise, may contain zero bytes.
    struct Book {
        const char* name;
        std::string text;
        const char* reason;
        bool decoded = false;  // refused only when the audio is open and the sound decoded
    };
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<animation_book>";
    // Three equal frames. They are declared as 1 and as 5 among the refused books, and without a
    // count among the allowed ones.
    std::string many_frames;
    for (int i = 0; i < 3; ++i) many_frames += frame;
    // Like entity_expansion.xml, but the first entity is numbered too, so the loop needs no
    // special case, and the expansion takes place inside an attribute value.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE animation_book [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<animation_book><animation name=\"&l9;\" layers=\"1\">" + frame + "</animation></animation_book>\n";
    // The output directory is known only at run time, so the absolute name is built here. This
    // makes the text of image_absolute depend on where the corpus is written.
    const std::string secret = (fs::absolute(dir) / "secret.png").string();
    // Each entry holds one fault, in a book otherwise kept valid, so that the reason can be
    // matched. The cut at 120 bytes in "truncated" falls after 56 bytes of head, 44 of the
    // animation tag and 17 of the frame tag, so it stops inside "<image". The noise is copied with
    // an explicit length, so that zero bytes do not end it early.
    const std::vector<Book> refused = {
        // Not a book at all.
        {"empty", "", "not a readable animation book"},
        {"text_file", "Ceci n'est pas un livre d'animations.\n", "not a readable animation book"},
        {"garbage", std::string(reinterpret_cast<const char*>(noise(2000, 37).data()), 2000), "not a readable"},
        {"png_file", std::string(png.begin(), png.end()), "not a readable animation book"},
        {"truncated", book(anim(frame)).substr(0, 120), "not a readable animation book"},
        {"unclosed_animation", head + "<animation name=\"a\" layers=\"1\">" + frame + tail, "not a readable"},
        {"not_utf8", head + "<animation name=\"\xC3\x28\xFF\" layers=\"1\">" + frame + "</animation>" + tail,
         "not a readable"},
        {"deep_nesting", deep, "not a readable"},
        {"undecodable_encoding",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<animation_book>\x81\x01</animation_book>\n",
         "not a readable"},
        {"entity_expansion", laughs, "not a readable"},
        {"self_referencing_entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE animation_book [<!ENTITY a \"&a;\">]>\n<animation_book>"
         "<animation name=\"&a;\" layers=\"1\">" + frame + "</animation></animation_book>\n",
         "not a readable"},
        {"external_entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE animation_book [<!ENTITY x SYSTEM \"../secret.png\">]>\n"
         "<animation_book><animation name=\"a\" layers=\"1\">" + frame + "</animation></animation_book>\n",
         "document type"},
        {"xinclude_of_itself",
         book("<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"xinclude_of_itself.xml\"/>" +
              anim(frame)),
         "not allowed here"},
        // The structure.
        {"other_root", "<animations>" + anim(frame) + "</animations>", "root element"},
        {"no_animation", book("<!-- nothing -->"), "no animation"},
        {"frame_outside_animation", book(frame + anim(frame)), "<frame> is not allowed"},
        {"animation_in_animation",
         book("<animation name=\"a\" layers=\"1\">" + frame + anim(frame, "b") + "</animation>"), "not allowed"},
        {"image_outside_frame", book("<animation name=\"a\" layers=\"1\">" + image + frame + "</animation>"),
         "<image> is not allowed"},
        {"stray_text", book(anim(frame + "deux")), "text"},
        {"cdata", book(anim(frame + "<![CDATA[x]]>")), "unexpected node"},
        {"processing_instruction", book(anim(frame + "<?piq play?>")), "unexpected node"},
        // Names.
        {"duplicate_name", book(anim(frame) + anim(frame)), "second animation named \"a\""},
        {"duplicate_name_far_apart", book(anim(frame, "walk") + anim(frame, "b") + anim(frame, "walk")),
         "second animation named \"walk\""},
        {"no_name", book("<animation layers=\"1\">" + frame + "</animation>"), "no name"},
        // Counts that do not match.
        {"more_frames_than_declared",
         book("<animation name=\"a\" frames=\"1\" layers=\"1\">" + many_frames + "</animation>"),
         "announces 1 frames and holds 3"},
        {"fewer_frames_than_declared",
         book("<animation name=\"a\" frames=\"5\" layers=\"1\">" + many_frames + "</animation>"),
         "announces 5 frames and holds 3"},
        {"no_frame", book("<animation name=\"a\" layers=\"1\"></animation>"), "has no frame"},
        {"image_missing_on_a_layer",
         book("<animation name=\"a\" layers=\"2\"><frame delay=\"1\">" + image + "</frame></animation>"),
         "1 image(s) for 2 layer(s)"},
        {"image_on_a_layer_too_many", with_image("layer=\"1\" file=\"sheet.png\""), "layer 1 of an animation of 1"},
        {"two_images_on_a_layer", book(anim("<frame delay=\"1\">" + image + image + "</frame>")),
         "second image for layer 0"},
        {"sound_on_a_channel_too_many", with_sound("channel=\"1\" file=\"beep.ogg\""),
         "channel 1 of an animation of 1"},
        {"sound_without_channels",
         book("<animation name=\"a\" layers=\"1\"><frame delay=\"1\">" + image +
              "<sound file=\"beep.ogg\"/></frame></animation>"),
         "channel 0 of an animation of 0"},
        {"two_sounds_on_a_channel",
         book(anim("<frame delay=\"1\">" + image + "<sound file=\"beep.ogg\"/><sound file=\"beep.ogg\"/></frame>")),
         "second sound for channel 0"},
        // Absurd numbers.
        {"negative_delay", with_delay("-1"), "delay=\"-1\""},
        {"zero_delay", with_delay("0"), "delay=\"0\""},
        {"delay_past_int", with_delay("2147483648"), "delay=\"2147483648\""},
        {"delay_far_past_long", with_delay("99999999999999999999999"), "delay="},
        {"delay_with_sign", with_delay("+4"), "delay=\"+4\""},
        {"delay_with_space", with_delay(" 4"), "delay=\" 4\""},
        {"delay_in_hexadecimal", with_delay("0x10"), "delay=\"0x10\""},
        {"delay_with_exponent", with_delay("1e3"), "delay=\"1e3\""},
        {"delay_in_wide_digits", with_delay("\xEF\xBC\x94"), "delay="},
        {"frames_2_to_the_31", book("<animation name=\"a\" frames=\"2147483648\" layers=\"1\">" + frame + "</animation>"),
         "frames=\"2147483648\""},
        {"frames_int_max", book("<animation name=\"a\" frames=\"2147483647\" layers=\"1\">" + frame + "</animation>"),
         "announces 2147483647 frames"},
        {"layers_int_max", book("<animation name=\"a\" layers=\"2147483647\">" + frame + "</animation>"),
         "layers=\"2147483647\" is more than"},
        {"channels_int_max",
         book("<animation name=\"a\" layers=\"1\" channels=\"2147483647\">" + frame + "</animation>"),
         "channels=\"2147483647\" is more than"},
        {"negative_layer", with_image("layer=\"-1\" file=\"sheet.png\""), "layer=\"-1\""},
        {"negative_channel", with_sound("channel=\"-1\" file=\"beep.ogg\""), "channel=\"-1\""},
        // Rectangles.
        {"rectangle_past_the_right", with_image("file=\"sheet.png\" x=\"9\" y=\"0\" width=\"8\" height=\"8\""),
         "goes past the 16 x 8 image"},
        {"rectangle_past_the_bottom", with_image("file=\"sheet.png\" x=\"0\" y=\"1\" width=\"16\" height=\"8\""),
         "goes past"},
        {"rectangle_at_int_max",
         with_image("file=\"sheet.png\" x=\"2147483647\" y=\"0\" width=\"2147483647\" height=\"1\""), "goes past"},
        {"rectangle_negative", with_image("file=\"sheet.png\" x=\"-4\" y=\"0\" width=\"4\" height=\"4\""), "x=\"-4\""},
        {"rectangle_empty", with_image("file=\"sheet.png\" x=\"0\" y=\"0\" width=\"4\" height=\"0\""), "height=\"0\""},
        {"rectangle_half_given", with_image("file=\"sheet.png\" width=\"4\" height=\"4\""), "rectangle needs"},
        // Files that are missing or are not what they should be.
        {"missing_image", with_image("file=\"none.png\""), "none.png"},
        {"missing_subdirectory", with_image("file=\"nowhere/dot.png\""), "nowhere/dot.png"},
        {"image_is_a_directory", with_image("file=\"sub\""), "sub"},
        {"image_is_text", with_image("file=\"not_an_image.png\""), "not_an_image.png"},
        {"image_is_a_book", with_image("file=\"walk.xml\""), "walk.xml"},
        {"image_without_file", with_image("layer=\"0\""), "no file"},
        {"image_with_empty_file", with_image("file=\"\""), "no file"},
        {"missing_sound", with_sound("file=\"none.ogg\""), "none.ogg"},
        {"sound_is_a_directory", with_sound("file=\".\""), "not inside its directory"},
        {"sound_truncated", with_sound("file=\"damaged.ogg\""), "damaged.ogg", true},
        {"sound_is_text", with_sound("file=\"not_a_sound.ogg\""), "not_a_sound.ogg", true},
        // Names that leave their directory.
        {"image_going_up", with_image("file=\"../secret.png\""), "not inside its directory"},
        {"image_going_up_from_a_subdirectory", with_image("file=\"sub/../../secret.png\""), "not inside"},
        {"image_going_up_far", with_image("file=\"../../../../../../../../etc/passwd\""), "not inside"},
        {"image_absolute", with_image("file=\"" + secret + "\""), "not inside"},
        {"image_absolute_double_slash", with_image("file=\"//etc/passwd\""), "not inside"},
        {"image_the_directory_itself", with_image("file=\"./\""), "not inside"},
        {"sound_going_up", with_sound("file=\"../secret.ogg\""), "not inside"},
        {"sound_absolute", with_sound("file=\"/dev/zero\""), "not inside"},
    };
    std::string manifest;
    for (const Book& b : refused) {
        write_file(dir / "refused" / (std::string(b.name) + ".xml"), text(b.text));
        // Tabs separate the columns and newlines the books, so names and reasons must contain
        // neither. The third column is written only for books marked as decoded.
        manifest += std::string(b.name) + "\t" + b.reason + (b.decoded ? "\tdecoded" : "") + "\n";
    }
    write_file(dir / "refused.txt", text(manifest));

    // Several of these are the nearest valid neighbours of refused books, and show that a check is
    // not too strict. The last pixel has 15 + 1 = 16 and 7 + 1 = 8, exactly the size of the sheet.
    // "walk", "Walk" and "walk " are three different names.
    const std::vector<Book> allowed = {
        {"path_through_a_subdirectory", with_image("file=\"sub/../sheet.png\""),
         "a name that goes down and back up stays inside its directory"},
        {"path_with_dots", with_image("file=\"./sub/./dot.png\""), "\".\" parts name the same directory"},
        {"frames_not_given", book("<animation name=\"a\" layers=\"1\">" + many_frames + "</animation>"),
         "the frame count is optional"},
        {"silent_channels", book("<animation name=\"a\" layers=\"1\" channels=\"1024\">" + frame + "</animation>"),
         "a channel without a sound is silent, and 1024 channels are allowed"},
        {"rectangle_of_the_whole_sheet", with_image("file=\"sheet.png\" x=\"0\" y=\"0\" width=\"16\" height=\"8\""),
         "a rectangle may be the whole image"},
        {"last_pixel", with_image("file=\"sheet.png\" x=\"15\" y=\"7\" width=\"1\" height=\"1\""),
         "a rectangle may be a single pixel at the corner"},
        {"large_delay", with_delay("2147483647"), "any delay from 1 to 2147483647"},
        {"names_differing_in_case", book(anim(frame, "walk") + anim(frame, "Walk") + anim(frame, "walk ")),
         "names are compared exactly"},
        {"comments_and_blanks", book("<!-- a -->\n  " + anim("<!-- b -->" + frame + "\n<!-- c -->") + "<!-- d -->"),
         "comments and white space are allowed anywhere"},
        {"sounds_in_a_subdirectory_order",
         book("<animation name=\"a\" layers=\"2\" channels=\"2\"><frame delay=\"1\"><sound channel=\"1\" "
              "file=\"beep.ogg\"/><image layer=\"1\" file=\"sub/dot.png\"/>" + image + "</frame></animation>"),
         "the images and sounds of a frame come in any order"},
    };
    // The string is used again, so the refused lines must be removed before the second list is
    // built.
    manifest.clear();
    for (const Book& b : allowed) {
        write_file(dir / "allowed" / (std::string(b.name) + ".xml"), text(b.text));
        manifest += std::string(b.name) + "\t" + b.reason + "\n";
    }
    write_file(dir / "allowed.txt", text(manifest));
}

}  // namespace

int main(int argc, char** argv)
{
    // All three arguments are required. The usage error ends with status 2, before anything is
    // written.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT.ttf SOUND.ogg\n", argv[0]);
        return 2;
    }
    fs::path out = argv[1];
    png_corpus(out / "png");
    jpeg_corpus(out / "jpeg");
    ogg_corpus(out / "ogg", read_file(argv[3]));
    // Shares the ogg directory with the call above, so one pass over that directory covers both
    // sets.
    vorbis_corpus(out / "ogg");
    wav_corpus(out / "wav");
    ttf_corpus(out / "ttf", read_file(argv[2]));
    xml_corpus(out / "xml");
    // The same sound file becomes the books' beep.ogg and secret.ogg, and its first third becomes
    // damaged.ogg.
    book_corpus(out / "books", read_file(argv[3]));
    return 0;
}
