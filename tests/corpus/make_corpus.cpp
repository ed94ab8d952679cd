// Makes the hostile-input corpus: damaged PNG, JPEG, Ogg, TrueType and XML
// files, each of which every loader must refuse (null handle) without a
// crash, a hang or a leak.
//
// usage: make_corpus OUTPUT_DIR FONT.ttf SOUND.ogg
// Writes OUTPUT_DIR/{png,jpeg,ogg,ttf,xml}/NAME.{png,jpg,ogg,ttf,xml}.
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

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

Bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size()))); }

// A deterministic pseudo-random byte stream (no seed from the clock: the
// corpus is the same at every build).
Bytes noise(std::size_t n, uint32_t seed)
{
    Bytes b(n);
    for (auto& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<unsigned char>(seed >> 24);
    }
    return b;
}

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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
    std::vector<unsigned char> row(16 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            row[static_cast<std::size_t>(x * 4)] = static_cast<unsigned char>(x * 16);
            row[static_cast<std::size_t>(x * 4 + 1)] = static_cast<unsigned char>(y * 32);
            row[static_cast<std::size_t>(x * 4 + 2)] = 100;
            row[static_cast<std::size_t>(x * 4 + 3)] = 200;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Rewrites the CRC of the chunk whose data starts at data_at (length len).
void fix_crc(Bytes& b, std::size_t type_at, std::size_t len)
{
    uLong crc = crc32(0, &b[type_at], static_cast<uInt>(len + 4));
    put32(b, type_at + 4 + len, static_cast<uint32_t>(crc));
}

Bytes valid_jpeg()
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = 32;
    c.image_height = 16;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(32 * 3);
    while (c.next_scanline < c.image_height) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * 7 + c.next_scanline * 13);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(mem, mem + size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
}

// Offset of the first JPEG marker of that kind (0xFF, marker), or 0.
std::size_t find_marker(const Bytes& b, unsigned char marker)
{
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return i;
    return 0;
}

void png_corpus(const fs::path& dir)
{
    const Bytes good = valid_png();
    write_file(dir / "empty.png", {});
    write_file(dir / "one_byte.png", {0x89});
    for (std::size_t cut : {8ul, 20ul, 33ul, good.size() / 2, good.size() - 12})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".png"), prefix(good, cut));
    Bytes bad_signature = good;
    bad_signature[1] = 'Q';
    write_file(dir / "bad_signature.png", bad_signature);
    Bytes bad_crc = good;
    bad_crc[29] ^= 0xFF;  // IHDR's CRC
    write_file(dir / "bad_header_checksum.png", bad_crc);
    // IHDR: length at 8, type at 12, data at 16 (width, height, depth, colour type...).
    Bytes huge = good;
    put32(huge, 16, 0x7FFFFFFF);
    put32(huge, 20, 1);
    fix_crc(huge, 12, 13);
    write_file(dir / "absurd_width.png", huge);
    Bytes huge2 = good;
    put32(huge2, 16, 65536);
    put32(huge2, 20, 65536);
    fix_crc(huge2, 12, 13);
    write_file(dir / "absurd_area.png", huge2);
    Bytes zero = good;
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
    write_file(dir / "garbage_after_header.png", concat(prefix(good, 33), noise(4000, 7)));
    write_file(dir / "garbage.png", noise(3000, 11));
    write_file(dir / "text_file.png", text("Ceci n'est pas une image.\n"));
}

void jpeg_corpus(const fs::path& dir)
{
    const Bytes good = valid_jpeg();
    write_file(dir / "empty.jpg", {});
    write_file(dir / "one_byte.jpg", {0xFF});
    for (std::size_t cut : {2ul, 20ul, good.size() / 3, good.size() / 2, good.size() - 2})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".jpg"), prefix(good, cut));
    Bytes bad_soi = good;
    bad_soi[1] = 0x00;
    write_file(dir / "bad_signature.jpg", bad_soi);
    std::size_t sof = find_marker(good, 0xC0);
    if (sof) {
        // SOF0: marker, length (2), precision (1), height (2), width (2).
        Bytes huge = good;
        huge[sof + 5] = 0xFF;
        huge[sof + 6] = 0xFF;
        huge[sof + 7] = 0xFF;
        huge[sof + 8] = 0xFF;
        write_file(dir / "absurd_dimensions.jpg", huge);
        Bytes zero = good;
        zero[sof + 5] = 0;
        zero[sof + 6] = 0;
        write_file(dir / "zero_height.jpg", zero);
        Bytes precision = good;
        precision[sof + 4] = 3;
        write_file(dir / "bad_precision.jpg", precision);
    }
    write_file(dir / "garbage_after_header.jpg", concat(prefix(good, 20), noise(4000, 13)));
    write_file(dir / "garbage.jpg", concat({0xFF, 0xD8, 0xFF}, noise(3000, 17)));
    write_file(dir / "text_file.jpg", text("Ceci n'est pas une photo.\n"));
}

void ogg_corpus(const fs::path& dir, const Bytes& good)
{
    write_file(dir / "empty.ogg", {});
    write_file(dir / "one_byte.ogg", {'O'});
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
        for (std::size_t i = 22; i < 26; ++i) bad_crc[i] ^= 0x5A;  // first page's checksum
        write_file(dir / "bad_checksum.ogg", bad_crc);
    }
    write_file(dir / "garbage_after_header.ogg", concat(text("OggS"), noise(5000, 19)));
    write_file(dir / "garbage.ogg", noise(5000, 23));
    write_file(dir / "text_file.ogg", text("Ceci n'est pas un son.\n"));
}

void ttf_corpus(const fs::path& dir, const Bytes& good)
{
    write_file(dir / "empty.ttf", {});
    write_file(dir / "one_byte.ttf", {0});
    for (std::size_t cut : {4ul, 12ul, 100ul, 1000ul, good.size() / 2})
        write_file(dir / ("truncated_" + std::to_string(cut) + ".ttf"), prefix(good, cut));
    if (good.size() > 300) {
        Bytes bad = good;
        bad[0] = 'X';
        bad[1] = 'Y';
        write_file(dir / "bad_signature.ttf", bad);
        // Table records start at 12: tag, checksum, offset, length (16 bytes each).
        Bytes offsets = good;
        for (std::size_t rec = 12; rec + 16 <= 12 + 16 * 8; rec += 16) put32(offsets, rec + 8, 0x7FFFFFF0);
        write_file(dir / "absurd_table_offsets.ttf", offsets);
        Bytes tables = good;
        tables[4] = 0xFF;  // number of tables
        tables[5] = 0xFF;
        write_file(dir / "absurd_table_count.ttf", tables);
    }
    write_file(dir / "garbage_after_header.ttf", concat(Bytes{0, 1, 0, 0, 0, 9, 0, 128}, noise(4000, 29)));
    write_file(dir / "text_file.ttf", text("Ceci n'est pas une police.\n"));
}

void xml_corpus(const fs::path& dir)
{
    write_file(dir / "empty.xml", {});
    write_file(dir / "one_byte.xml", {'<'});
    write_file(dir / "unclosed.xml", text("<informations><nom_programme>x</informations>"));
    write_file(dir / "truncated.xml", text("<?xml version=\"1.0\"?>\n<informations><amis><ami sexe=\"fem"));
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    write_file(dir / "deep_nesting.xml", text(deep));
    write_file(dir / "external_entity.xml",
               text("<?xml version=\"1.0\"?>\n<!DOCTYPE informations [<!ENTITY secret SYSTEM "
                    "\"file:///etc/passwd\">]>\n<informations><nom_programme>&secret;</nom_programme>"
                    "</informations>\n"));
    write_file(dir / "external_dtd.xml",
               text("<?xml version=\"1.0\"?>\n<!DOCTYPE informations SYSTEM \"http://127.0.0.1:9/x.dtd\">\n"
                    "<informations/>\n"));
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<informations><nom_programme>&lol9;</nom_programme></informations>\n";
    write_file(dir / "entity_expansion.xml", text(laughs));
    write_file(dir / "not_utf8.xml", concat(text("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>"), Bytes{0xC3, 0x28, 0xFF, '<', '/', 'a', '>'}));
    write_file(dir / "garbage.xml", noise(3000, 31));
    write_file(dir / "text_file.xml", text("Ceci n'est pas un document XML.\n"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT.ttf SOUND.ogg\n", argv[0]);
        return 2;
    }
    fs::path out = argv[1];
    png_corpus(out / "png");
    jpeg_corpus(out / "jpeg");
    ogg_corpus(out / "ogg", read_file(argv[3]));
    ttf_corpus(out / "ttf", read_file(argv[2]));
    xml_corpus(out / "xml");
    return 0;
}
