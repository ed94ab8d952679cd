// Images: loading every PNG kind and JPEG into straight RGBA, refusing
// damaged files quietly, alpha blending, scaling, alpha replacement, pixel
// queries and partial copies.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "piq.h"
#include "image/image.hpp"
#include "core/handles.hpp"

namespace {

namespace fs = std::filesystem;

// Channels are ints rather than bytes so that -1 can mark a value never written and blend
// arithmetic does not wrap. The defaulted comparison covers all four channels.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// GoogleTest finds this operator and prints both colours with it when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The picture every PNG fixture holds (as far as its kind can): colours and
// alphas vary with the position; one pixel is fully transparent but keeps a
// colour of its own.
Rgba reference(int x, int y)
{
    // The modulo keeps each channel within a byte. For example (3, 5) gives red 122, green 272 -
    // 256 = 16, blue 386 - 256 = 130 and alpha 442 - 256 = 186.
    Rgba c{(x * 37 + 11) % 256, (y * 53 + 7) % 256, (x * y * 19 + 101) % 256, (x * 29 + y * 71) % 256};
    // The formula alone would give (48, 60, 120, 100) here. The fixed value catches a loader that
    // clears or premultiplies the colour of transparent pixels.
    if (x == 1 && y == 1) c = {200, 10, 20, 0};
    return c;
}
// Grey fixtures use one value for all three channels: (2, 1) gives 46 + 41 + 5 = 92.
int grey_of(int x, int y) { return (x * 23 + y * 41 + 5) % 256; }

std::string temp_dir()
{
    // Initialised once per process, so the fixtures, the captured output and the regenerated
    // pictures all lie under the same directory.
    static std::string dir = [] {
        char pattern[] = "/tmp/piq_image_test_XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return dir;
}

std::vector<unsigned char> read_file(const std::string& path)
{
    // A file that cannot be opened yields an empty vector and no error, so callers that compare
    // files must check for emptiness themselves.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::vector<unsigned char>& data)
{
    // The stream closes when the function returns, so the whole file is on disk before a loader
    // opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// ---- PNG fixtures written with libpng ---------------------------------------

enum class PngKind { rgba8, rgb8, rgba16, rgb16, grey8, grey16, grey_alpha8, grey1, palette_alpha,
                     // The key kinds mark transparency without an alpha channel: palette_key by
                     // one transparent palette entry, rgb_key by one colour. palette4 has no
                     // transparency table and must load opaque.
                     palette_key, palette4, rgb_key, rgba8_interlaced };

// The name serves both as the trace shown on failure and as the file name of the fixture.
struct PngCase {
    const char* name;
    PngKind kind;
};

// Writes a PNG of that kind and returns what each pixel must load as.
std::vector<Rgba> write_png(const std::string& path, PngKind kind, int w, int h)
{
    std::vector<Rgba> expected;
    // These defaults describe rgba8; the switch changes just what differs for the other kinds.
    int color_type = PNG_COLOR_TYPE_RGB_ALPHA, depth = 8, interlace = PNG_INTERLACE_NONE;
    switch (kind) {
    case PngKind::rgba8: break;
    case PngKind::rgba8_interlaced: interlace = PNG_INTERLACE_ADAM7; break;
    case PngKind::rgb8: color_type = PNG_COLOR_TYPE_RGB; break;
    case PngKind::rgba16: depth = 16; break;
    case PngKind::rgb16: color_type = PNG_COLOR_TYPE_RGB; depth = 16; break;
    case PngKind::grey8: color_type = PNG_COLOR_TYPE_GRAY; break;
    case PngKind::grey16: color_type = PNG_COLOR_TYPE_GRAY; depth = 16; break;
    case PngKind::grey_alpha8: color_type = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case PngKind::grey1: color_type = PNG_COLOR_TYPE_GRAY; depth = 1; break;
    case PngKind::palette_alpha:
    case PngKind::palette_key: color_type = PNG_COLOR_TYPE_PALETTE; break;
    case PngKind::palette4: color_type = PNG_COLOR_TYPE_PALETTE; depth = 4; break;
    case PngKind::rgb_key: color_type = PNG_COLOR_TYPE_RGB; break;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, color_type,
                 interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    // Palettes: 16 entries of distinct colours; the alpha table either
    // varies or makes exactly one entry transparent.
    std::vector<png_color> palette(16);
    std::vector<png_byte> trans(16);
    for (int i = 0; i < 16; ++i) {
        palette[static_cast<std::size_t>(i)] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 13),
                                                static_cast<png_byte>(i * 7 + 3)};
        // For palette_alpha the alphas climb from 0 to 15 * 17 = 255 in steps of 17; the other
        // kinds start fully opaque.
        trans[static_cast<std::size_t>(i)] = static_cast<png_byte>(kind == PngKind::palette_alpha ? i * 17 : 255);
    }
    // Entry 5 becomes transparent in the table of both kinds that write it; under palette_alpha it
    // would otherwise have been 85.
    trans[5] = 0;
    if (color_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), 16);
        if (kind != PngKind::palette4) png_set_tRNS(png, info, trans.data(), 16, nullptr);
    }
    png_color_16 key{};
    key.red = 70, key.green = 80, key.blue = 90;
    // For an RGB image the transparency chunk holds a single colour instead of a table, and pixels
    // of exactly that colour load with alpha 0. It has to be set before png_write_info writes the
    // chunks that precede the image data.
    if (kind == PngKind::rgb_key) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    // With packing on, libpng takes one sample per byte and squeezes it into 1 or 4 bits itself,
    // so the loop below can build rows the same way for the small depths.
    if (depth < 8) png_set_packing(png);

    // Samples per pixel. Plain grey and palette images both have one: a grey level or an index.
    const int channels = color_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : color_type == PNG_COLOR_TYPE_RGB ? 3
                         : color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    const int bytes = depth == 16 ? 2 : 1;
    // All rows are kept until the end because png_write_image needs the whole picture: an
    // interlaced file goes over it in several passes.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x) {
            Rgba c = reference(x, y);
            int grey = grey_of(x, y);
            std::vector<int> samples;
            Rgba loaded = c;
            // Each branch sets two things that must agree: the samples stored in the file, and the
            // RGBA value the loader must give back for them.
            switch (color_type) {
            case PNG_COLOR_TYPE_RGB_ALPHA: samples = {c.r, c.g, c.b, c.a}; break;
            case PNG_COLOR_TYPE_RGB:
                samples = {c.r, c.g, c.b};
                loaded.a = 255;
                // About a third of the pixels take the key colour and must come back transparent
                // with that colour intact; the rest must be opaque.
                if (kind == PngKind::rgb_key && (x + y) % 3 == 0) {
                    samples = {70, 80, 90};
                    loaded = {70, 80, 90, 0};
                }
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                samples = {grey, c.a};
                loaded = {grey, grey, grey, c.a};
                break;
            case PNG_COLOR_TYPE_GRAY:
                // One bit holds just black or white, so the fixture is a checkerboard: sample 1
                // must load as 255, not as 1.
                if (depth == 1) grey = (x + y) % 2 ? 255 : 0;
                samples = {depth == 1 ? grey / 255 : grey};
                loaded = {grey, grey, grey, 255};
                break;
            default: {
                // Steps through the 16 palette entries: (1, 1) gives 8, and (4, 1) gives 17 % 16 =
                // 1.
                int index = (x * 3 + y * 5) % 16;
                samples = {index};
                const png_color& p = palette[static_cast<std::size_t>(index)];
                int a = kind == PngKind::palette4 ? 255 : trans[static_cast<std::size_t>(index)];
                loaded = {p.red, p.green, p.blue, a};
            }
            }
            for (int s : samples) {
                // 16-bit samples: v * 257 reads back as v whether the
                // decoder truncates or rounds.
                if (bytes == 2) {
                    // PNG stores 16-bit samples high byte first. For 200 the product is 51400, or
                    // 0xC8C8, so both bytes are 200.
                    row.push_back(static_cast<png_byte>((s * 257) >> 8));
                    row.push_back(static_cast<png_byte>((s * 257) & 0xFF));
                } else {
                    row.push_back(static_cast<png_byte>(s));
                }
            }
            // Pixels are appended row by row, so the caller finds (x, y) at index y * w + x.
            expected.push_back(loaded);
        }
        // The row already holds w * channels * bytes bytes; this adds 16 spare zero bytes after
        // them. An 11 pixel wide rgba16 row grows from 88 to 104.
        row.resize(static_cast<std::size_t>(w * channels * bytes) + 16);
    }
    std::vector<png_bytep> pointers;
    // The pointers are collected after every row has its final size, since a vector that grows may
    // move its data.
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return expected;
}

// A JPEG of four flat colour quadrants, colour or grey, baseline or progressive.
void write_jpeg(const std::string& path, bool grey, int w = 32, int h = 32, bool progressive = false)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    // The highest quality, with flat quadrants, keeps the loss small enough for the tolerance of 6
    // used when the colours are checked.
    jpeg_set_quality(&c, 100, TRUE);
    // This replaces the scan script, so it must come after jpeg_set_defaults and before
    // jpeg_start_compress.
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Sized for three channels in both cases; a grey picture fills and uses the first w bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>(w * 3));
    while (c.next_scanline < c.image_height) {
        int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < w; ++x) {
            // Quadrants are numbered 0 and 1 along the top, 2 and 3 along the bottom. In a 32 x 32
            // picture (20, 5) gives 1 and (20, 20) gives 3.
            int q = (x >= w / 2) + 2 * (y >= h / 2);
            // JpegLoadsOpaqueWithItsColours repeats this table and the grey formula, 40 + q * 60,
            // as its expected values: change them together.
            static const int colours[4][3] = {{250, 20, 20}, {20, 240, 30}, {30, 40, 230}, {240, 240, 60}};
            if (grey) row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(40 + q * 60);
            else
                for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(x * 3 + k)] = static_cast<unsigned char>(colours[q][k]);
        }
        JSAMPROW r = row.data();
        // Writing the line advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

Rgba pixel_of(PIQ_Image image, int x, int y)
{
    // If the query fails, the -1 values remain, so a comparison with a real colour fails as well
    // as the check below.
    Rgba c{-1, -1, -1, -1};
    EXPECT_EQ(PIQ_get_pixel_on_image(image, x, y, &c.r, &c.g, &c.b, &c.a), 0) << x << ", " << y;
    return c;
}

// Reads the back buffer as 32-bit pixels. Alpha is reported as 255 whatever the buffer holds, so
// that the result can be compared with an opaque Rgba.
Rgba screen_pixel(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<Uint32*>(p), s->format, &r, &g, &b);
    return {r, g, b, 255};
}

// An image made in memory: w x h pixels of one colour.
PIQ_Image solid_image(int w, int h, Rgba c)
{
    piq::SurfacePtr s = piq::make_rgba_surface(w, h);
    // SDL_FillRect stores the mapped value as it stands, alpha included, without blending, so a
    // translucent or transparent colour arrives intact.
    SDL_FillRect(s.get(), nullptr,
                 SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                             static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)));
    // The surface moves into the image, which owns it from here on; callers release both with
    // PIQ_free_image.
    return piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
}

// An image whose pixels are reference(x, y).
PIQ_Image reference_image(int w, int h)
{
    piq::SurfacePtr s = piq::make_rgba_surface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = reference(x, y);
            // The pitch counts bytes and may exceed w * 4, so the row address is computed in bytes
            // before the cast to 32-bit pixels.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                            static_cast<Uint8>(c.b), static_cast<Uint8>(c.a));
        }
    return piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
}

// Runs f with standard error going to a file, and returns what was written.
template <typename F>
std::string captured_stderr(F f)
{
    std::string path = temp_dir() + "/stderr.txt";
    // Text already buffered must reach the real standard error before the switch, or it would
    // count as output of f.
    std::fflush(stderr);
    // Keeps a second descriptor on the original stream, without which it could not be put back.
    int saved = dup(2);
    FILE* out = std::fopen(path.c_str(), "w");
    // Redirecting descriptor 2 itself also catches what C libraries such as libpng and libjpeg
    // print, which replacing a C++ stream buffer would miss.
    dup2(fileno(out), 2);
    f();
    // Flushed again while descriptor 2 still points to the file, so that nothing f printed escapes
    // to the restored stream.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(out);
    auto bytes = read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets a fresh 64 x 48 window; the coordinates in the drawing tests, such as (63, 47)
// for the last pixel, depend on that size.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { PIQ_create_window("image test", "image test", 64, 48); }
    void TearDown() override { PIQ_free_window(); }
};

// ---- Loading ------------------------------------------------------------------

TEST_F(ImageTest, EveryPngKindLoadsAsStraightRgba)
{
    const PngCase cases[] = {
        {"rgba8", PngKind::rgba8},           {"rgb8", PngKind::rgb8},
        {"rgba16", PngKind::rgba16},         {"rgb16", PngKind::rgb16},
        {"grey8", PngKind::grey8},           {"grey16", PngKind::grey16},
        {"grey_alpha8", PngKind::grey_alpha8}, {"grey1", PngKind::grey1},
        {"palette_alpha", PngKind::palette_alpha}, {"palette_key", PngKind::palette_key},
        {"palette4", PngKind::palette4},     {"rgb_key", PngKind::rgb_key},
        {"rgba8_interlaced", PngKind::rgba8_interlaced},
    };
    const int w = 11, h = 9;  // odd sizes, so that every interlace pass has pixels
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp_dir() + "/" + c.name + ".png";
        std::vector<Rgba> expected = write_png(path, c.kind, w, h);
        PIQ_Image image = PIQ_load_image(path.c_str());
        ASSERT_NE(image, nullptr) << PIQ_get_last_error();
        int iw = 0, ih = 0;
        PIQ_get_image_size(image, &iw, &ih);
        EXPECT_EQ(iw, w);
        EXPECT_EQ(ih, h);
        // Whatever the file's kind, the loaded surface must have the layout that make_rgba_surface
        // produces. A one-pixel surface serves as the model, so the test need not know the masks.
        SDL_PixelFormat* f = image->surface->format;
        piq::SurfacePtr model = piq::make_rgba_surface(1, 1);
        EXPECT_EQ(f->BitsPerPixel, 32);
        EXPECT_EQ(f->Rmask, model->format->Rmask);
        EXPECT_EQ(f->Amask, model->format->Amask);
        // ASSERT stops at the first wrong pixel, since one decoding mistake would otherwise report
        // nearly the whole picture.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pixel_of(image, x, y), expected[static_cast<std::size_t>(y * w + x)])
                    << "at " << x << ", " << y;
        PIQ_free_image(image);
    }
}

TEST_F(ImageTest, JpegLoadsOpaqueWithItsColours)
{
    // The file name carries both flags, so the three variants do not overwrite one another.
    for (auto [grey, progressive] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::string(grey ? "grey" : "colour") + (progressive ? ", progressive" : ""));
        std::string path = temp_dir() + (grey ? "/grey" : "/colour") + (progressive ? "_p.jpg" : ".jpg");
        write_jpeg(path, grey, 32, 32, progressive);
        PIQ_Image image = PIQ_load_image(path.c_str());
        ASSERT_NE(image, nullptr) << PIQ_get_last_error();
        int w = 0, h = 0;
        PIQ_get_image_size(image, &w, &h);
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
        static const int colours[4][3] = {{250, 20, 20}, {20, 240, 30}, {30, 40, 230}, {240, 240, 60}};
        // One point well inside each quadrant, in the order of q. Near the borders, chroma
        // subsampling may mix the neighbouring colours.
        const int probes[4][2] = {{4, 4}, {27, 4}, {4, 27}, {27, 27}};
        for (int q = 0; q < 4; ++q) {
            Rgba c = pixel_of(image, probes[q][0], probes[q][1]);
            EXPECT_EQ(c.a, 255);
            int want[3] = {colours[q][0], colours[q][1], colours[q][2]};
            // A grey picture must load with three equal channels: quadrant 2 expects 160 in each.
            if (grey) want[0] = want[1] = want[2] = 40 + q * 60;
            // JPEG is lossy even at quality 100, so the colours are compared with a tolerance
            // while the alpha must be exact.
            EXPECT_NEAR(c.r, want[0], 6) << "quadrant " << q;
            EXPECT_NEAR(c.g, want[1], 6) << "quadrant " << q;
            EXPECT_NEAR(c.b, want[2], 6) << "quadrant " << q;
        }
        PIQ_free_image(image);
    }
}

// Damaged and hostile files give null, say why, and keep standard error quiet.
TEST_F(ImageTest, BadFilesGiveNullQuietly)
{
    const std::string d = temp_dir();
    write_png(d + "/good.png", PngKind::rgba8, 40, 30);
    write_jpeg(d + "/good.jpg", false, 64, 64);
    // Most bad files below are made by damaging these two good ones, so each carries one
    // particular fault in an otherwise real file.
    const auto png = read_file(d + "/good.png");
    const auto jpg = read_file(d + "/good.jpg");

    // Takes the data by value and returns the repaired copy. With a correct checksum, the loader
    // has to refuse the altered size itself rather than a CRC mismatch.
    auto with_crc = [](std::vector<unsigned char> data, std::size_t chunk_at) {
        // Recomputes the CRC of the chunk whose length field is at chunk_at.
        unsigned long length = static_cast<unsigned long>(data[chunk_at]) << 24 | data[chunk_at + 1] << 16 |
                               data[chunk_at + 2] << 8 | data[chunk_at + 3];
        // A PNG checksum covers the four type bytes and the data but not the length field, hence
        // the start at + 4 and the size length + 4.
        uLong crc = crc32(0, data.data() + chunk_at + 4, static_cast<uInt>(length + 4));
        // The checksum follows length, type and data. For the header chunk at 8, with 13 bytes of
        // data, that is 8 + 8 + 13 = 29.
        std::size_t at = chunk_at + 8 + length;
        for (int i = 0; i < 4; ++i) data[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        return data;
    };
    auto huge_png = png;  // IHDR claims 100000 x 100000
    for (int i = 0; i < 2; ++i) {
        // The width lies at byte 16 and the height at 20, both big-endian. The bytes 00 01 86 A0
        // spell 100000.
        std::size_t at = 16 + static_cast<std::size_t>(i) * 4;
        huge_png.at(at) = 0, huge_png.at(at + 1) = 0x01, huge_png.at(at + 2) = 0x86, huge_png.at(at + 3) = 0xA0;
    }
    huge_png = with_crc(huge_png, 8);
    auto zero_png = png;  // width 0
    zero_png[16] = zero_png[17] = zero_png[18] = zero_png[19] = 0;
    zero_png = with_crc(zero_png, 8);
    auto bad_signature = png;
    bad_signature[1] = 'Q';
    auto scrambled_data = png;  // structure whole, compressed data garbage
    // Starts at byte 41: 8 of signature, 25 of header chunk, then 8 for the length and type of the
    // data chunk. The last 20 bytes stay, among them the 12-byte end chunk. The data checksum is
    // not recomputed.
    for (std::size_t i = 8 + 25 + 8; i + 20 < scrambled_data.size(); ++i)
        scrambled_data[i] = static_cast<unsigned char>(i * 131 + 7);
    auto huge_jpg = jpg;  // frame header claims 65000 x 65000
    for (std::size_t i = 2; i + 9 < huge_jpg.size(); ++i)
        if (huge_jpg[i] == 0xFF && huge_jpg[i + 1] == 0xC0) {
            // After the marker FF C0 come two length bytes and one of precision, then height and
            // width, high byte first. 0xFDE8 is 65000.
            huge_jpg[i + 5] = huge_jpg[i + 7] = 0xFD;
            huge_jpg[i + 6] = huge_jpg[i + 8] = 0xE8;
            break;
        }

    struct Case {
        const char* name;
        std::vector<unsigned char> data;
    };
    // The cuts fall at chosen places: 8 bytes leave the bare signature, 20 stop inside the header
    // chunk after the width, 6 off the end break the PNG end chunk, and 2 off the end remove the
    // JPEG end marker.
    const std::vector<Case> cases = {
        {"empty.png", {}},
        {"garbage.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature_only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
        {"truncated_header.png", std::vector<unsigned char>(png.begin(), png.begin() + 20)},
        {"truncated_half.png", std::vector<unsigned char>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"truncated_end.png", std::vector<unsigned char>(png.begin(), png.end() - 6)},
        {"bad_signature.png", bad_signature},
        {"huge.png", huge_png},
        {"zero_width.png", zero_png},
        {"scrambled.png", scrambled_data},
        {"truncated_half.jpg", std::vector<unsigned char>(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2))},
        {"truncated_end.jpg", std::vector<unsigned char>(jpg.begin(), jpg.end() - 2)},
        {"huge.jpg", huge_jpg},
        {"soi_only.jpg", {0xFF, 0xD8, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = d + "/" + c.name;
        write_file(path, c.data);
        // A value that is not null, so that the check below proves the loader returned null and
        // not that the variable was never assigned.
        PIQ_Image image = reinterpret_cast<PIQ_Image>(1);
        std::string err = captured_stderr([&] { image = PIQ_load_image(path.c_str()); });
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(err, "");
        // Finding this case's file name shows that the message belongs to this load and is not
        // left from the one before.
        EXPECT_NE(std::string(PIQ_get_last_error()).find(c.name), std::string::npos) << PIQ_get_last_error();
        PIQ_free_image(image);
    }
    // A file too large to be a picture is refused before it is read (a
    // sparse file: nothing is written).
    write_file(d + "/huge_file.png", png);
    // 1100 shifted left by 20 is 1100 MiB. The file still begins with a complete valid PNG, so its
    // size is the one thing to refuse.
    fs::resize_file(d + "/huge_file.png", 1100u << 20);
    EXPECT_EQ(PIQ_load_image((d + "/huge_file.png").c_str()), nullptr);
    fs::remove(d + "/huge_file.png");
    EXPECT_EQ(PIQ_load_image((d + "/no_such_file.png").c_str()), nullptr);
    EXPECT_EQ(PIQ_load_image(d.c_str()), nullptr);  // a directory
    EXPECT_EQ(PIQ_load_image(nullptr), nullptr);
    // The intact files do load, also with data after the JPEG's end (some
    // cameras append their own).
    auto trailer = jpg;
    // The extra bytes follow the end marker, so the picture itself is complete.
    for (int i = 0; i < 300; ++i) trailer.push_back(static_cast<unsigned char>(i * 7));
    write_file(d + "/trailer.jpg", trailer);
    for (const char* name : {"/good.png", "/good.jpg", "/trailer.jpg"}) {
        PIQ_Image image = PIQ_load_image((d + name).c_str());
        EXPECT_NE(image, nullptr) << name;
        PIQ_free_image(image);
    }
}

// ---- Drawing ------------------------------------------------------------------

TEST_F(ImageTest, DrawingBlendsEachPixelByItsAlpha)
{
    const Rgba background{10, 200, 60, 255};
    const Rgba colour{250, 30, 130, 0};
    // The two ends, their neighbours and the two middle values: where a blend that divides by 256
    // or treats the ends specially tends to go wrong.
    for (int alpha : {0, 1, 127, 128, 254, 255}) {
        SCOPED_TRACE(alpha);
        // Repainted for each alpha, or the previous round's result would become the new
        // background.
        PIQ_draw_filled_rectangle(0, 0, 64, 48, PIQ_rgba(background.r, background.g, background.b, 255));
        PIQ_Image image = solid_image(4, 3, {colour.r, colour.g, colour.b, alpha});
        PIQ_draw_image(image, 10, 20);
        // Adding 127 rounds the division to the nearest value. Red at alpha 127: (250 * 127 + 10 *
        // 128 + 127) / 255 = 33157 / 255 = 130.
        auto mix = [&](int s, int d) { return (s * alpha + d * (255 - alpha) + 127) / 255; };
        Rgba want{mix(colour.r, background.r), mix(colour.g, background.g), mix(colour.b, background.b), 255};
        // The image covers columns 10 to 13 and rows 20 to 22, so these are two opposite corners
        // and a point inside.
        for (auto [x, y] : {std::pair{10, 20}, {13, 22}, {11, 21}}) {
            Rgba got = screen_pixel(x, y);
            EXPECT_NEAR(got.r, want.r, 1) << x << ", " << y;
            EXPECT_NEAR(got.g, want.g, 1) << x << ", " << y;
            EXPECT_NEAR(got.b, want.b, 1) << x << ", " << y;
            // Between the ends a difference of 1 is accepted, but full transparency must leave the
            // background exactly as it was, and full opacity must copy the colour exactly.
            if (alpha == 0) {
                EXPECT_EQ(got, background);
            }
            if (alpha == 255) {
                EXPECT_EQ(got, (Rgba{colour.r, colour.g, colour.b, 255}));
            }
        }
        // Just outside the image the buffer is untouched.
        for (auto [x, y] : {std::pair{9, 20}, {14, 20}, {10, 19}, {10, 23}})
            EXPECT_EQ(screen_pixel(x, y), background) << x << ", " << y;
        PIQ_free_image(image);
    }
}

TEST_F(ImageTest, DrawingClipsAtTheWindowEdges)
{
    PIQ_draw_filled_rectangle(0, 0, 64, 48, PIQ_rgba(0, 0, 0, 255));
    PIQ_Image image = reference_image(8, 8);
    // Made opaque first, so the expected screen colours are the image's own and need no blend
    // arithmetic.
    PIQ_set_alpha_on_image(255, image);
    PIQ_draw_image(image, -3, -5);  // only its bottom-right 5 x 3 pixels land
    // Drawn at (-3, -5), image pixel (3, 5) lands on the window's corner and the last one, (7, 7),
    // on (4, 2).
    Rgba c = reference(3, 5);
    EXPECT_EQ(screen_pixel(0, 0), (Rgba{c.r, c.g, c.b, 255}));
    c = reference(7, 7);
    EXPECT_EQ(screen_pixel(4, 2), (Rgba{c.r, c.g, c.b, 255}));
    // One column and one row past the visible 5 x 3 part, the window must still be black.
    EXPECT_EQ(screen_pixel(5, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(screen_pixel(0, 3), (Rgba{0, 0, 0, 255}));
    PIQ_draw_image(image, 60, 44);
    // At (60, 44) the top-left 4 x 4 pixels are visible, so the window's last pixel shows image
    // pixel (3, 3).
    c = reference(3, 3);
    EXPECT_EQ(screen_pixel(63, 47), (Rgba{c.r, c.g, c.b, 255}));
    // Far away in every direction: nothing drawn, nothing broken.
    for (auto [x, y] : {std::pair{1 << 30, 0}, {-(1 << 30), 0}, {0, 40000}, {-40000, -40000}})
        PIQ_draw_image(image, x, y);
    EXPECT_EQ(screen_pixel(30, 30), (Rgba{0, 0, 0, 255}));
    PIQ_free_image(image);
}

// ---- Scaling ------------------------------------------------------------------

TEST_F(ImageTest, ResizingKeepsProportionsWithinTheBounds)
{
    struct Case {
        // The original size, the bounds passed in (-1 leaves that side unbounded), and the size
        // the image must have afterwards.
        int w0, h0, width, height, want_w, want_h;
    };
    // When both bounds are given, the smaller scale wins. For 90 x 60 in 300 x 100 the scales are
    // 3.33 and 1.67, so the result is 150 x 100. Rounding is to the nearest pixel: 300 * 213 / 400
    // = 159.75 gives 160.
    const Case cases[] = {
        {400, 300, 213, -1, 213, 160},   // reduced, width given
        {100, 50, 213, -1, 213, 107},    // enlarged; 106.5 rounds up
        {300, 400, -1, 100, 75, 100},    // height given
        {200, 100, 100, 100, 100, 50},   // wide picture in a square: width binds
        {100, 200, 100, 100, 50, 100},   // tall picture in a square: height binds
        {90, 60, 300, 100, 150, 100},    // height binds though width allows more
        {90, 60, 60, 1000, 60, 40},      // width binds
        {1000, 2, 10, -1, 10, 1},        // never thinner than one pixel
        {50, 40, 50, -1, 50, 40},        // already that size
        {50, 40, -1, -1, 50, 40},        // unbounded both ways: unchanged
        {50, 40, 0, 10, 50, 40},         // an empty bound: unchanged
        {50, 40, 1000000, -1, 50, 40},   // absurdly large: refused, unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w0 << "x" << c.h0 << " in " << c.width << "x" << c.height);
        PIQ_Image image = solid_image(c.w0, c.h0, {10, 20, 30, 255});
        PIQ_resize_image_with_proportions(image, c.width, c.height);
        int w = 0, h = 0;
        PIQ_get_image_size(image, &w, &h);
        EXPECT_EQ(w, c.want_w);
        EXPECT_EQ(h, c.want_h);
        // The far corner of a one-colour image must keep that colour, which shows that the scaler
        // fills the last row and column and does not fade the edges.
        EXPECT_EQ(pixel_of(image, w - 1, h - 1), (Rgba{10, 20, 30, 255}));
        PIQ_free_image(image);
    }
}

TEST_F(ImageTest, ResizingIsSmoothAndKeepsAlphaAndFormat)
{
    // Left half opaque red, right half transparent blue.
    piq::SurfacePtr s = piq::make_rgba_surface(20, 10);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // Transparent, yet blue: the colour under alpha 0 is checked again after scaling.
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 0));
    PIQ_Image image = piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
    // From 20 to 80 columns the scale is 4, so the height becomes 40 and the boundary between the
    // halves moves from column 10 to 40.
    PIQ_resize_image_with_proportions(image, 80, -1);
    int w = 0, h = 0;
    PIQ_get_image_size(image, &w, &h);
    ASSERT_EQ(w, 80);
    ASSERT_EQ(h, 40);
    EXPECT_EQ(pixel_of(image, 2, 20), (Rgba{255, 0, 0, 255}));
    Rgba far_right = pixel_of(image, 77, 20);
    EXPECT_EQ(far_right.a, 0);
    EXPECT_EQ(far_right.b, 255);
    // Across the boundary the alpha passes through intermediate values.
    bool intermediate = false;
    // Columns 34 to 45 lie around the boundary at 40. Copying the nearest pixel would give just 0
    // and 255 there, so a value strictly between 20 and 235 proves interpolation.
    for (int x = 34; x < 46; ++x) {
        int a = pixel_of(image, x, 20).a;
        intermediate = intermediate || (a > 20 && a < 235);
    }
    EXPECT_TRUE(intermediate);
    piq::SurfacePtr model = piq::make_rgba_surface(1, 1);
    EXPECT_EQ(image->surface->format->Rmask, model->format->Rmask);
    EXPECT_EQ(image->surface->format->Amask, model->format->Amask);
    // SDL 1.2 blends a surface by its alpha channel when this flag is set; without it, a blit
    // would copy the transparent half as solid blue.
    EXPECT_TRUE(image->surface->flags & SDL_SRCALPHA);
    // Drawn afterwards, it still blends: the transparent side leaves the window as it was.
    PIQ_draw_filled_rectangle(0, 0, 64, 48, PIQ_rgba(0, 255, 0, 255));
    PIQ_draw_image(image, 0, 0);
    EXPECT_EQ(screen_pixel(2, 2), (Rgba{255, 0, 0, 255}));
    // The scaled image is wider than the window, so the window's last column, 63, lies in the
    // transparent half that begins at 40.
    EXPECT_EQ(screen_pixel(63, 2), (Rgba{0, 255, 0, 255}));
    PIQ_free_image(image);
}

// ---- Alpha and pixels -----------------------------------------------------------

TEST_F(ImageTest, SetAlphaReplacesOnlyTheAlpha)
{
    PIQ_Image image = reference_image(7, 5);
    // Values outside 0 to 255 are clamped. All rounds use the same image, so the colours must also
    // survive the round that sets alpha 0.
    for (auto [given, want] : {std::pair{127, 127}, {255, 255}, {0, 0}, {300, 255}, {-4, 0}}) {
        SCOPED_TRACE(given);
        PIQ_set_alpha_on_image(given, image);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                Rgba c = reference(x, y);
                c.a = want;
                ASSERT_EQ(pixel_of(image, x, y), c) << x << ", " << y;
            }
    }
    PIQ_free_image(image);
}

TEST_F(ImageTest, PixelQueriesOutsideWriteNothing)
{
    PIQ_Image image = reference_image(5, 4);
    // The valid range is 0 to 4 across and 0 to 3 down, so 5 and 4 are the first positions past
    // each edge.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {1 << 30, 1 << 30}}) {
        // No channel can be -7, so any write by the failed query would show.
        int r = -7, g = -7, b = -7, a = -7;
        EXPECT_EQ(PIQ_get_pixel_on_image(image, x, y, &r, &g, &b, &a), -1) << x << ", " << y;
        EXPECT_EQ(r, -7);
        EXPECT_EQ(g, -7);
        EXPECT_EQ(b, -7);
        EXPECT_EQ(a, -7);
    }
    // Any output may be left out.
    int a = -1;
    // Uses the last valid pixel, the counterpart of the refused positions above.
    EXPECT_EQ(PIQ_get_pixel_on_image(image, 4, 3, nullptr, nullptr, nullptr, &a), 0);
    EXPECT_EQ(a, reference(4, 3).a);
    int r = -1;
    EXPECT_EQ(PIQ_get_pixel_on_image(image, 4, 3, &r, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(r, reference(4, 3).r);
    PIQ_free_image(image);
}

// ---- Partial copies -----------------------------------------------------------

TEST_F(ImageTest, PartialCopiesAreClippedAndIndependent)
{
    struct Case {
        int x, y, w, h;
        int want_x, want_y, want_w, want_h;  // want_w 0: null
    };
    // The rectangle is cut to the 12 x 10 sheet. From (9, 7), 10 x 10 leaves 3 x 3; from (-2, -3),
    // 5 x 5 leaves columns 0 to 2 and rows 0 to 1. In the last case x + w would exceed the largest
    // int.
    const Case cases[] = {
        {2, 1, 4, 3, 2, 1, 4, 3},       // inside
        {0, 0, 12, 10, 0, 0, 12, 10},   // the whole sheet
        {9, 7, 10, 10, 9, 7, 3, 3},     // past the right and bottom edges
        {-2, -3, 5, 5, 0, 0, 3, 2},     // before the left and top edges
        {-5, -5, 100, 100, 0, 0, 12, 10},
        {12, 0, 3, 3, 0, 0, 0, 0},      // just past the right edge
        {0, -3, 3, 3, 0, 0, 0, 0},      // just above
        {3, 3, 0, 4, 0, 0, 0, 0},       // empty
        {3, 3, 4, -1, 0, 0, 0, 0},
        {2147483600, 0, 1000, 5, 0, 0, 0, 0},  // no overflow far away
    };
    PIQ_Image sheet = reference_image(12, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
        PIQ_Image part = PIQ_copy_partial_image(sheet, c.x, c.y, c.w, c.h);
        if (c.want_w == 0) {
            EXPECT_EQ(part, nullptr);
            continue;
        }
        ASSERT_NE(part, nullptr);
        int w = 0, h = 0;
        PIQ_get_image_size(part, &w, &h);
        EXPECT_EQ(w, c.want_w);
        EXPECT_EQ(h, c.want_h);
        // A clipped copy starts at the first pixel inside the sheet, so its (0, 0) is compared
        // with (want_x, want_y) and not with the requested corner.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pixel_of(part, x, y), reference(c.want_x + x, c.want_y + y)) << x << ", " << y;
        PIQ_free_image(part);
    }

    // Changing or freeing one leaves the other as it was.
    PIQ_Image part = PIQ_copy_partial_image(sheet, 4, 4, 3, 3);
    PIQ_set_alpha_on_image(255, part);
    EXPECT_EQ(pixel_of(sheet, 4, 4), reference(4, 4));
    // Now the other direction: the sheet's alpha changes while the copy keeps its 255.
    PIQ_set_alpha_on_image(9, sheet);
    EXPECT_EQ(pixel_of(part, 0, 0).a, 255);
    // The sheet goes first and the copy is read afterwards, which holds just if the copy has
    // pixels of its own. Its (2, 2) is the sheet's (6, 6).
    PIQ_free_image(sheet);
    Rgba c = reference(6, 6);
    c.a = 255;
    EXPECT_EQ(pixel_of(part, 2, 2), c);
    EXPECT_TRUE(part->surface->flags & SDL_SRCALPHA);
    PIQ_free_image(part);
}

TEST_F(ImageTest, NullImagesAreAccepted)
{
    int w = -1, h = -1;
    PIQ_get_image_size(nullptr, &w, &h);
    // A null image sets the size to 0 x 0, so a caller that ignores the mistake does not work with
    // leftover values.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    PIQ_draw_image(nullptr, 0, 0);
    PIQ_resize_image_with_proportions(nullptr, 10, 10);
    PIQ_set_alpha_on_image(10, nullptr);
    int a = -7;
    EXPECT_EQ(PIQ_get_pixel_on_image(nullptr, 0, 0, nullptr, nullptr, nullptr, &a), -1);
    // The failed query leaves its output alone, as it does for positions outside an image.
    EXPECT_EQ(a, -7);
    EXPECT_EQ(PIQ_copy_partial_image(nullptr, 0, 0, 1, 1), nullptr);
    PIQ_free_image(nullptr);
}

// ---- The pictures the programs read ---------------------------------------------

TEST(ShippedPictures, HaveTheShapesAndChannelsTheProgramsNeed)
{
    const std::string dir = std::string(PIQ_RUN_DIR) + "/data/images/";
    struct Case {
        const char* name;
        bool landscape;
        int main_channel;  // 0 red, 1 green, 2 blue; -1: any
        bool varied_alpha;
    };
    const Case cases[] = {
        {"oru_piq.png", true, -1, false},
        {"vx1.jpg", false, -1, false},
        {"blue_image.png", false, 2, true},
        {"red_image.png", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PIQ_Image image = PIQ_load_image((dir + c.name).c_str());
        ASSERT_NE(image, nullptr) << PIQ_get_last_error();
        int w, h;
        PIQ_get_image_size(image, &w, &h);
        // Shape is checked for the two opaque pictures: one must be wider than high, the other
        // higher than wide. The two coloured ones may have any shape.
        if (c.landscape) {
            EXPECT_GT(w, h);
        } else if (!c.varied_alpha) {
            EXPECT_LT(w, h);
        }
        int transparent = 0, opaque = 0, partial = 0, dominant = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba p = pixel_of(image, x, y);
                // Each comparison adds 0 or 1, so every pixel falls into exactly one of the three
                // alpha counts.
                transparent += p.a == 0, opaque += p.a == 255, partial += p.a > 0 && p.a < 255;
                int v[3] = {p.r, p.g, p.b};
                if (c.main_channel >= 0)
                    dominant += v[c.main_channel] > v[(c.main_channel + 1) % 3] + 40 &&
                                v[c.main_channel] > v[(c.main_channel + 2) % 3] + 40;
            }
        if (c.varied_alpha) {
            // Each of the three kinds must cover more than a twentieth of the picture, so that a
            // program drawing it shows all the effects of alpha.
            EXPECT_GT(transparent, w * h / 20);
            EXPECT_GT(opaque, w * h / 20);
            EXPECT_GT(partial, w * h / 20);
        } else {
            EXPECT_EQ(opaque, w * h);
        }
        // Coloured as named everywhere, transparent parts included.
        if (c.main_channel >= 0) {
            // The main channel must exceed both others by more than 40 at every pixel. Alpha is
            // not consulted, so a transparent pixel stored as black would fail.
            EXPECT_EQ(dominant, w * h);
        }
        PIQ_free_image(image);
    }

    // The map: its alpha holds zone codes 0 to 4 only, every country has
    // its area, and the sea (zone 0) keeps a colour of its own.
    PIQ_Image map = PIQ_load_image((dir + "map.png").c_str());
    ASSERT_NE(map, nullptr);
    int w, h;
    PIQ_get_image_size(map, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // A histogram of the alpha channel, with one counter for each possible value.
    std::vector<int> zones(256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++zones[static_cast<std::size_t>(pixel_of(map, x, y).a)];
    // If the first five counters add up to the whole area, no pixel has any other alpha.
    EXPECT_EQ(zones[0] + zones[1] + zones[2] + zones[3] + zones[4], w * h);
    for (int zone = 1; zone <= 4; ++zone) EXPECT_GT(zones[static_cast<std::size_t>(zone)], 3000) << zone;
    EXPECT_GT(zones[1], zones[4] * 3);  // Spain is far larger than Portugal
    Rgba sea = pixel_of(map, 10, 470);
    EXPECT_EQ(sea.a, 0);
    // Alpha 0 with a strong blue: the loader must keep the colour of transparent pixels for the
    // sea to be visible once the alpha is replaced.
    EXPECT_GT(sea.b, 150);
    // Known places fall in their countries (positions of the projection).
    struct Place {
        const char* name;
        int x, y, zone;
    } places[] = {{"Madrid", 145, 331, 1}, {"Paris", 274, 83, 2}, {"Rome", 491, 287, 3},
                  {"Santarém", 41, 372, 4}, {"Gulf of Lion", 309, 269, 0}};
    // The alpha read at each place is the zone code itself, so the sea point must give 0.
    for (const Place& p : places) EXPECT_EQ(pixel_of(map, p.x, p.y).a, p.zone) << p.name;
    PIQ_free_image(map);
}

TEST(ShippedPictures, AreReproducedByteForByte)
{
    const std::string again = temp_dir() + "/again";
    // Runs the picture generator with a fresh directory as its argument; its output is compared
    // with the shipped files below.
    ASSERT_EQ(std::system((std::string(PIQ_MAKE_IMAGES) + " " + again).c_str()), 0);
    for (const char* name : {"oru_piq.png", "vx1.jpg", "blue_image.png", "red_image.png", "map.png"}) {
        auto shipped = read_file(std::string(PIQ_RUN_DIR) + "/data/images/" + name);
        // Missing files read as empty, so without this check two missing files would compare as
        // equal.
        EXPECT_FALSE(shipped.empty()) << name;
        // Compared inside EXPECT_TRUE so that a difference does not print the contents of both
        // files.
        EXPECT_TRUE(shipped == read_file(again + "/" + name)) << name;
    }
}

// Uses plain TEST instead of the fixture, so no window is created here. The image is built, drawn
// and read back without one.
TEST(ImageWithoutWindow, DrawingWithoutAWindowDoesNothing)
{
    PIQ_Image image = solid_image(3, 3, {1, 2, 3, 255});
    PIQ_draw_image(image, 0, 0);
    EXPECT_EQ(pixel_of(image, 1, 1), (Rgba{1, 2, 3, 255}));
    PIQ_free_image(image);
}

}  // namespace
