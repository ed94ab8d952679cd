// Draws the pictures that the image programs read, procedurally, and writes
// them with libpng and libjpeg: the same bytes on every run.
//
//   make_images OUTPUT_DIRECTORY
//   make_images --wide-jpeg FILE   only the landscape as a 420 x 300 JPEG, the
//                                  photo of the benchmarks' resize workloads
//
// oru_piq.png   a landscape (sun, sky, hills, lake), 480 x 320
// vx1.jpg       a still life in portrait format, 300 x 420
// blue_image.png, red_image.png
//               100 x 100 pictures whose alpha varies (soft edges, holes);
//               their colour is kept where they are transparent
// map.png       Spain, France, Italy and Portugal, 640 x 480; the colours
//               show the countries and the sea, the alpha holds the zone of
//               each pixel: 1 Spain, 2 France, 3 Italy, 4 Portugal, 0 else.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a = 1.0;
};

Colour mix(const Colour& p, const Colour& q, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Colour rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }

double smoothstep(double e0, double e1, double x)
{
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct Picture {
    int width, height;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, straight alpha
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}
    std::uint8_t* at(int x, int y) { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
    void set(int x, int y, const Colour& c)
    {
        std::uint8_t* p = at(x, y);
        auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
    }
};

// Renders a scene given as a function of a point, with 4 x 4 samples a pixel
// for smooth edges.
template <typename Scene>
Picture render(int w, int h, Scene scene)
{
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Colour c = scene(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            p.set(x, y, {sum.r / 16, sum.g / 16, sum.b / 16, sum.a / 16});
        }
    return p;
}

bool write_png(const std::string& path, const Picture& p)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y)
        png_write_row(png, &p.rgba[static_cast<std::size_t>(y * p.width * 4)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool write_jpeg(const std::string& path, const Picture& p)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(p.width);
    c.image_height = static_cast<JDIMENSION>(p.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 92, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(p.width * 3));
    while (c.next_scanline < c.image_height) {
        const std::uint8_t* in = &p.rgba[static_cast<std::size_t>(c.next_scanline * static_cast<unsigned>(p.width) * 4)];
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(x * 3 + k)] = in[x * 4 + k];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

// ---- The landscape --------------------------------------------------------------

Colour landscape(double x, double y)
{
    const double horizon = 200;
    // Sky: deep blue above, warm near the horizon; the sun with its glow.
    Colour sky = mix(rgb(40, 90, 170), rgb(250, 200, 150), std::pow(y / horizon, 1.6));
    const double sun_x = 340, sun_y = 120, sun_r = 26;
    double d = std::hypot(x - sun_x, y - sun_y);
    sky = mix(sky, rgb(255, 235, 170), 0.55 * std::exp(-(d - sun_r) / 45) * (d > sun_r));
    Colour c = d < sun_r ? rgb(255, 244, 200) : sky;
    // Two thin clouds.
    for (auto [cx, cy, s] : {std::array{110.0, 70.0, 1.0}, std::array{260.0, 45.0, 0.7}}) {
        double e = std::pow((x - cx) / (70 * s), 2) + std::pow((y - cy) / (9 * s), 2);
        c = mix(c, rgb(255, 250, 245), 0.8 * std::exp(-e * 2));
    }
    // Far hills, blue-grey; then near hills, green; the lake between.
    double far = 185 - 35 * std::sin(x / 70 + 0.6) - 18 * std::sin(x / 23 + 2.0);
    if (y > far) c = mix(rgb(110, 130, 160), rgb(90, 115, 140), (y - far) / 60);
    double lake_top = 232;
    if (y > lake_top) {
        // Water reflects the sky, with faint ripples and the sun's path.
        double ripple = 0.06 * std::sin(y * 1.7 + std::sin(x / 9) * 2);
        c = mix(rgb(70, 120, 180), rgb(200, 190, 170), (y - lake_top) / 120 * 0.3 + ripple);
        double path = std::exp(-std::pow((x - sun_x) / (10 + (y - lake_top) * 0.5), 2));
        c = mix(c, rgb(255, 230, 170), 0.6 * path * (0.6 + 0.4 * std::sin(y * 2.3)));
    }
    // The far shore of meadows, then the hill on the left, which slopes
    // down into the lake.
    double shore = 292 - 30 * std::sin(x / 90 + 3.1);
    if (y > shore) {
        double light = 0.5 + 0.5 * std::sin(x / 33 - y / 21);
        c = mix(rgb(75, 145, 55), rgb(140, 185, 80), light * 0.6);
    }
    double hill = 250 + 22 * std::sin(x / 55 - 1.0) + 9 * std::sin(x / 17) +
                  std::pow(std::max(0.0, x - 150), 2) / 25;
    if (y > hill) {
        double light = 0.5 + 0.5 * std::sin(x / 40 + y / 30);
        c = mix(rgb(60, 130, 50), rgb(120, 175, 70), light * 0.7);
        c = mix(c, rgb(40, 90, 35), (y - hill) / 140);
    }
    // A few fir trees on the left hill: a trunk and a triangle each.
    for (auto [tx, base, size] : {std::array{40.0, 272.0, 1.0}, std::array{72.0, 266.0, 1.3},
                                  std::array{105.0, 275.0, 0.9}, std::array{140.0, 262.0, 1.15}}) {
        double top = base - 48 * size, half = 14 * size;
        if (y > base - 4 && y < base + 6 && std::abs(x - tx) < 2.5 * size) c = rgb(90, 60, 35);
        if (y > top && y < base && std::abs(x - tx) < half * (y - top) / (base - top))
            c = mix(rgb(25, 80, 40), rgb(45, 110, 55), (x - tx + half) / (2 * half));
    }
    return c;
}

// ---- The still life ------------------------------------------------------------

// A lit sphere: base colour shaded by a light from the upper left, with a
// highlight; nothing (a < 0) outside.
Colour sphere(double x, double y, double cx, double cy, double r, Colour base)
{
    double dx = (x - cx) / r, dy = (y - cy) / r;
    double dd = dx * dx + dy * dy;
    if (dd > 1) return {0, 0, 0, -1};
    double dz = std::sqrt(1 - dd);
    double lx = -0.5, ly = -0.6, lz = 0.62;
    double lambert = std::max(0.0, dx * lx + dy * ly + dz * lz);
    Colour c = mix(Colour{base.r * 0.25, base.g * 0.25, base.b * 0.25}, base, 0.3 + 0.8 * lambert);
    double spec = std::pow(std::max(0.0, lambert), 40);
    return mix(c, rgb(255, 255, 245), spec * 0.8);
}

Colour still_life(double x, double y)
{
    const double table = 300;
    // The wall: warm, lighter towards the upper left.
    Colour c = mix(rgb(180, 140, 100), rgb(95, 65, 50), (x * 0.4 + y) / 520);
    if (y > table) {
        // The table top with its wood grain, then its front edge.
        double grain = 0.5 + 0.5 * std::sin(y * 0.9 + std::sin(x / 25) * 3);
        c = mix(rgb(120, 70, 40), rgb(150, 95, 55), grain * 0.5);
        c = mix(c, rgb(70, 40, 25), (y - table) / 200);
        if (y > 380) c = mix(rgb(80, 45, 28), rgb(55, 30, 20), (y - 380) / 40);
    }
    // Shadows on the table.
    for (auto [sx, sr] : {std::array{150.0, 60.0}, std::array{95.0, 34.0}, std::array{215.0, 30.0}}) {
        double e = std::pow((x - sx - 14) / sr, 2) + std::pow((y - table - 22) / 9, 2);
        if (y > table && e < 1) c = mix(c, rgb(40, 22, 15), 0.45 * (1 - e));
    }
    // The vase: its profile gives the half-width at each height.
    if (y > 120 && y < table + 20) {
        double t = (y - 120) / (table + 20 - 120);
        // A lip, a slender neck, then a round belly narrowing to its foot.
        double half = t < 0.05 ? 24 : 14 + 52 * smoothstep(0.18, 0.55, t) * (1 - 0.35 * smoothstep(0.6, 1.0, t));
        double u = (x - 150) / half;
        if (std::abs(u) < 1) {
            double light = std::sqrt(1 - u * u) * (0.6 - 0.4 * u);
            c = mix(rgb(20, 40, 80), rgb(80, 140, 200), light);
            // A band of pattern round its belly.
            if (std::abs(y - 235) < 6) c = mix(c, rgb(230, 200, 90), 0.7 * std::sqrt(1 - u * u));
            double spec = std::exp(-std::pow((u + 0.45) / 0.08, 2));
            c = mix(c, rgb(240, 245, 255), spec * 0.7);
        }
    }
    // Two flowers in the vase.
    for (auto [fx, fy, fc] : {std::array{130.0, 88.0, 0.0}, std::array{172.0, 70.0, 1.0}}) {
        // The stem, from the flower down to the vase's neck.
        if (y > fy && y < 125 && std::abs(x - (fx + (150 - fx) * (y - fy) / (125 - fy))) < 1.6)
            c = rgb(60, 110, 40);
        double a = std::atan2(y - fy, x - fx), rr = std::hypot(x - fx, y - fy);
        double petal = 15 + 5 * std::cos(a * 5);
        if (rr < petal) c = mix(fc > 0.5 ? rgb(240, 120, 60) : rgb(230, 80, 120), rgb(255, 230, 200), 1 - rr / petal * 0.8);
        if (rr < 5) c = rgb(240, 200, 40);
    }
    // Fruit in front: an apple, an orange, a plum.
    Colour s = sphere(x, y, 95, table + 2, 34, rgb(200, 30, 30));
    if (s.a >= 0) c = s;
    s = sphere(x, y, 215, table + 8, 30, rgb(245, 140, 20));
    if (s.a >= 0) c = s;
    s = sphere(x, y, 160, table + 26, 20, rgb(110, 40, 110));
    if (s.a >= 0) c = s;
    // The apple's stalk.
    if (std::abs(x - 97 - (y - (table - 40)) * 0.2) < 1.5 && y > table - 44 && y < table - 30) c = rgb(70, 45, 20);
    c.a = 1;
    return c;
}

// ---- The blue and red pictures -----------------------------------------------------

// A blue disc whose edge fades out, lighter at its centre, with a
// transparent crescent cut out; blue everywhere, even where transparent.
Colour blue_picture(double x, double y)
{
    double d = std::hypot(x - 50, y - 50);
    Colour c = mix(rgb(120, 170, 255), rgb(0, 40, 200), d / 50);
    c.a = 1 - smoothstep(30, 48, d);
    double cut = std::hypot(x - 68, y - 36);
    if (cut < 14) c.a *= smoothstep(9, 14, cut);
    return c;
}

// A red rounded square with soft edges, a transparent round hole in the
// middle and an alpha that falls from the top down; red everywhere.
Colour red_picture(double x, double y)
{
    double qx = std::max(std::abs(x - 50) - 30, 0.0), qy = std::max(std::abs(y - 50) - 30, 0.0);
    double outside = std::hypot(qx, qy) - 12;  // distance beyond the rounded square
    Colour c = mix(rgb(255, 60, 40), rgb(170, 0, 20), (x + y) / 200);
    c.a = 1 - smoothstep(-6, 0, outside);
    double hole = std::hypot(x - 50, y - 50);
    c.a *= smoothstep(12, 18, hole);
    c.a *= 1 - 0.5 * smoothstep(40, 100, y);
    return c;
}

// ---- The map ------------------------------------------------------------------------

struct LonLat {
    double lon, lat;
};
using Outline = std::vector<LonLat>;

// Simplified outlines from longitudes and latitudes (degrees east, north).
// Shared borders are written once and used by both countries.
const Outline portugal_spain_border = {  // from the Minho's mouth to the Guadiana's
    {-8.87, 41.87}, {-8.20, 42.10}, {-7.90, 41.88}, {-7.20, 41.95}, {-6.60, 41.95}, {-6.20, 41.58},
    {-6.90, 41.00}, {-6.80, 40.30}, {-7.00, 39.70}, {-7.50, 39.60}, {-7.00, 39.10}, {-7.30, 38.40},
    {-7.00, 38.00}, {-7.50, 37.50}, {-7.40, 37.18}};
const Outline portugal_coast = {  // from the Guadiana to the Minho, by Cape St Vincent
    {-7.90, 37.00}, {-8.60, 37.10}, {-8.99, 37.02}, {-8.80, 37.90}, {-8.90, 38.45}, {-9.20, 38.65},
    {-9.50, 38.75}, {-9.35, 39.35}, {-8.90, 40.10}, {-8.65, 41.15}};
const Outline spain_coast_north = {  // from the Minho to Irun, by Finisterre
    {-8.90, 42.50}, {-9.30, 42.90}, {-9.00, 43.30}, {-8.30, 43.55}, {-7.70, 43.76}, {-7.00, 43.55},
    {-5.80, 43.65}, {-4.50, 43.40}, {-3.80, 43.47}, {-3.00, 43.35}};
const Outline pyrenees = {  // from Irun (Atlantic) to Cerbère (Mediterranean)
    {-1.79, 43.37}, {-1.40, 43.05}, {-0.70, 42.85}, {0.00, 42.70}, {0.70, 42.85}, {1.45, 42.60},
    {2.20, 42.40}, {3.17, 42.43}};
const Outline spain_coast_east_south = {  // from Cerbère to the Guadiana
    {3.20, 41.90}, {2.20, 41.40}, {1.00, 41.05}, {0.90, 40.70}, {0.00, 39.90}, {-0.33, 39.45},
    {0.20, 38.75}, {-0.50, 38.35}, {-0.75, 37.60}, {-1.30, 37.55}, {-1.65, 37.35}, {-2.20, 36.72},
    {-2.90, 36.75}, {-4.40, 36.72}, {-5.35, 36.15}, {-5.60, 36.00}, {-6.00, 36.30}, {-6.30, 36.55},
    {-6.40, 36.80}, {-6.90, 37.15}};
const Outline france_coast_west_north = {  // from Irun to the Belgian border
    {-1.45, 43.60}, {-1.25, 44.60}, {-1.10, 45.50}, {-1.20, 46.00}, {-2.00, 46.80}, {-2.20, 47.25},
    {-3.00, 47.55}, {-4.30, 47.80}, {-4.75, 48.35}, {-4.40, 48.65}, {-3.00, 48.80}, {-2.00, 48.65},
    {-1.55, 48.65}, {-1.60, 49.20}, {-1.95, 49.72}, {-1.25, 49.70}, {-1.20, 49.35}, {-0.20, 49.30},
    {0.20, 49.50}, {1.20, 49.95}, {1.60, 50.20}, {1.60, 50.90}, {2.55, 51.08}};
const Outline france_border_east = {  // from the North Sea to the Swiss-Italian corner near Mont Blanc
    {2.90, 50.70}, {3.60, 50.40}, {4.20, 50.00}, {4.85, 50.15}, {5.00, 49.80}, {5.80, 49.55},
    {6.40, 49.45}, {7.00, 49.20}, {8.20, 48.98}, {7.80, 48.50}, {7.55, 47.60}, {7.00, 47.45},
    {6.10, 46.55}, {6.20, 46.15}, {6.80, 46.00}};
const Outline france_italy_border = {  // from near Mont Blanc to Menton
    {7.00, 45.90}, {7.00, 45.60}, {6.60, 45.10}, {7.00, 44.85}, {6.90, 44.40}, {7.50, 44.10},
    {7.53, 43.78}};
const Outline france_coast_south = {  // from Menton to Cerbère
    {7.25, 43.70}, {6.60, 43.15}, {5.90, 43.10}, {5.35, 43.30}, {4.80, 43.40}, {4.10, 43.55},
    {3.40, 43.27}, {3.05, 42.90}};
const Outline italy_coast = {  // from Menton round the boot to Trieste
    {8.20, 43.90}, {8.90, 44.40}, {9.80, 44.10}, {10.20, 43.90}, {10.30, 43.50}, {10.50, 42.95},
    {11.10, 42.40}, {11.80, 42.05}, {12.40, 41.70}, {13.00, 41.25}, {14.00, 40.80}, {14.40, 40.60},
    {15.00, 40.20}, {15.60, 40.00}, {15.80, 39.50}, {16.10, 38.90}, {15.65, 38.25}, {16.00, 37.92},
    {16.60, 38.40}, {17.15, 39.00}, {16.50, 39.70}, {17.25, 40.45}, {18.00, 40.05}, {18.37, 39.80},
    {18.50, 40.15}, {17.95, 40.65}, {16.85, 41.13}, {15.90, 41.60}, {16.20, 41.90}, {15.10, 41.95},
    {14.20, 42.40}, {13.60, 43.50}, {12.30, 44.40}, {12.40, 45.00}, {12.30, 45.40}, {13.10, 45.70},
    {13.75, 45.65}};
const Outline italy_border_north = {  // from Trieste to near Mont Blanc
    {13.50, 46.00}, {13.70, 46.50}, {12.40, 46.70}, {11.00, 46.90}, {10.50, 46.85}, {10.10, 46.30},
    {9.30, 46.50}, {9.00, 45.85}, {8.40, 46.30}, {7.85, 45.90}};
const Outline corsica = {{9.40, 43.00}, {9.50, 42.60}, {9.55, 42.10}, {9.20, 41.40}, {8.80, 41.55},
                         {8.60, 41.90}, {8.65, 42.25}, {8.55, 42.40}, {9.00, 42.65}, {9.35, 42.95}};
const Outline sicily = {{12.45, 38.10}, {13.30, 38.20}, {14.00, 38.05}, {15.55, 38.27}, {15.10, 37.50},
                        {15.30, 37.05}, {15.10, 36.68}, {14.30, 37.00}, {13.40, 37.30}, {12.60, 37.60},
                        {12.43, 37.80}};
const Outline sardinia = {{9.20, 41.25}, {9.80, 40.95}, {9.70, 40.10}, {9.60, 39.15}, {9.10, 39.20},
                          {8.60, 38.90}, {8.40, 39.10}, {8.40, 39.70}, {8.40, 40.50}, {8.20, 40.95},
                          {8.80, 40.95}};
const Outline mallorca = {{2.35, 39.60}, {2.70, 39.95}, {3.20, 39.95}, {3.47, 39.70}, {3.20, 39.30},
                          {2.75, 39.40}, {2.50, 39.50}};
const Outline menorca = {{3.80, 40.00}, {4.30, 40.05}, {4.30, 39.85}, {3.85, 39.92}};
const Outline ibiza = {{1.20, 38.95}, {1.45, 39.10}, {1.62, 39.00}, {1.40, 38.85}};
// Neighbouring land (no zone): Britain's south coast, the rest of the
// continent, North Africa. The countries are drawn over it.
const Outline britain = {{-5.70, 50.05}, {-5.00, 50.00}, {-4.20, 50.35}, {-3.50, 50.60}, {-2.50, 50.60},
                         {-1.30, 50.80}, {0.25, 50.74}, {1.00, 50.95}, {1.40, 51.35}, {1.40, 52.50},
                         {-4.00, 52.50}, {-4.20, 51.20}, {-5.00, 50.60}};
const Outline continent = {{2.55, 51.08}, {3.40, 51.40}, {4.20, 51.90}, {4.50, 52.50}, {20.50, 52.50},
                           {20.50, 41.80}, {19.50, 41.60}, {18.50, 42.40}, {17.00, 43.20}, {15.90, 43.60},
                           {15.20, 44.30}, {14.50, 45.20}, {13.85, 44.87}, {13.55, 45.30}, {13.75, 45.65},
                           {10.00, 45.50}, {6.00, 46.00}, {4.00, 49.00}};
const Outline africa = {{-11.0, 34.0}, {-11.0, 35.0}, {-6.20, 35.20}, {-5.90, 35.80}, {-5.30, 35.90},
                        {-4.50, 35.20}, {-2.90, 35.30}, {-1.20, 35.30}, {0.00, 35.85}, {3.00, 36.80},
                        {6.00, 37.00}, {8.00, 36.90}, {9.80, 37.35}, {10.30, 37.10}, {11.05, 37.05},
                        {10.50, 36.40}, {11.00, 35.60}, {10.90, 34.00}};

Outline join(std::initializer_list<std::pair<const Outline*, bool>> parts)
{
    Outline out;
    for (auto [part, reversed] : parts) {
        if (reversed) out.insert(out.end(), part->rbegin(), part->rend());
        else out.insert(out.end(), part->begin(), part->end());
    }
    return out;
}

struct Point {
    double x, y;
};

// An equirectangular projection centred on 43.5 degrees north, framing
// 10.5 W to 19.5 E and 35.5 N to 51.5 N in 640 x 480 pixels.
constexpr int map_width = 640, map_height = 480;
Point project(LonLat p)
{
    const double k = std::cos(43.5 * M_PI / 180);
    const double west = -10.5, east = 19.5, south = 35.5, north = 51.5;
    const double scale = std::min(map_width / ((east - west) * k), map_height / (north - south));
    const double used_w = (east - west) * k * scale, used_h = (north - south) * scale;
    return {(map_width - used_w) / 2 + (p.lon - west) * k * scale,
            (map_height - used_h) / 2 + (north - p.lat) * scale};
}

std::vector<Point> projected(const Outline& o)
{
    std::vector<Point> v;
    for (const LonLat& p : o) v.push_back(project(p));
    return v;
}

// Fills a polygon, even-odd rule, every pixel whose centre is inside: no
// antialiasing, so that zone codes stay exact.
template <typename Plot>
void fill_polygon(const std::vector<Point>& v, Plot plot)
{
    for (int y = 0; y < map_height; ++y) {
        double cy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < v.size(); ++i) {
            Point a = v[i], b = v[(i + 1) % v.size()];
            if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            int to = std::min(map_width - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1);
            for (int x = from; x <= to; ++x) plot(x, y);
        }
    }
}

Picture map_picture()
{
    Picture p(map_width, map_height);
    // Sea, with a faint gradient; zone 0.
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x) {
            Colour c = mix(rgb(120, 175, 225), rgb(85, 140, 200), (x + y) / 1120.0);
            c.a = 0;
            p.set(x, y, c);
        }
    auto paint = [&p](const Outline& outline, const Colour& colour, int zone) {
        fill_polygon(projected(outline), [&](int x, int y) {
            std::uint8_t* px = p.at(x, y);
            Colour c = colour;
            c.a = 0;
            p.set(x, y, c);
            px[3] = static_cast<std::uint8_t>(zone);
        });
    };
    const Colour land = rgb(222, 216, 198);
    for (const Outline* o : {&britain, &continent, &africa}) paint(*o, land, 0);

    const Outline spain = join({{&portugal_spain_border, false}, {&spain_coast_north, false}, {&pyrenees, false},
                                {&spain_coast_east_south, false}});
    const Outline portugal = join({{&portugal_spain_border, false}, {&portugal_coast, false}});
    const Outline france = join({{&pyrenees, true}, {&france_coast_west_north, false}, {&france_border_east, false},
                                 {&france_italy_border, false}, {&france_coast_south, false}});
    const Outline italy = join({{&france_italy_border, false}, {&italy_coast, false}, {&italy_border_north, false}});

    struct Country {
        std::vector<const Outline*> parts;
        Colour colour;
        int zone;
    };
    const Country countries[] = {
        {{&spain, &mallorca, &menorca, &ibiza}, rgb(240, 196, 90), 1},
        {{&france, &corsica}, rgb(150, 196, 120), 2},
        {{&italy, &sicily, &sardinia}, rgb(226, 140, 128), 3},
        {{&portugal}, rgb(178, 150, 214), 4},
    };
    for (const Country& c : countries)
        for (const Outline* o : c.parts) paint(*o, c.colour, c.zone);

    // Coasts and borders: a darker pixel where a pixel's zone or land
    // differs from its right or lower neighbour's; the alpha stays.
    std::vector<std::uint8_t> kind(static_cast<std::size_t>(map_width * map_height));
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x) {
            std::uint8_t* px = p.at(x, y);
            bool sea = px[3] == 0 && px[0] < 200;
            kind[static_cast<std::size_t>(y * map_width + x)] = static_cast<std::uint8_t>(sea ? 9 : px[3]);
        }
    for (int y = 0; y < map_height; ++y)
        for (int x = 0; x < map_width; ++x) {
            std::uint8_t here = kind[static_cast<std::size_t>(y * map_width + x)];
            bool edge = (x + 1 < map_width && kind[static_cast<std::size_t>(y * map_width + x + 1)] != here) ||
                        (y + 1 < map_height && kind[static_cast<std::size_t>((y + 1) * map_width + x)] != here);
            if (edge && here != 9) {
                std::uint8_t* px = p.at(x, y);
                for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(px[k] * 0.45);
            }
        }
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--wide-jpeg") {
        if (write_jpeg(argv[2], render(420, 300, landscape))) return 0;
        std::fprintf(stderr, "make_images: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_images OUTPUT_DIRECTORY | --wide-jpeg FILE\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = write_png(dir + "/oru_piq.png", render(480, 320, landscape)) &&
              write_jpeg(dir + "/vx1.jpg", render(300, 420, still_life)) &&
              write_png(dir + "/blue_image.png", render(100, 100, blue_picture)) &&
              write_png(dir + "/red_image.png", render(100, 100, red_picture)) &&
              write_png(dir + "/map.png", map_picture());
    if (!ok) {
        std::fprintf(stderr, "make_images: cannot write the pictures into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
