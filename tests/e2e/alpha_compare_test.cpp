// alpha_compare: the blue and red pictures drawn on green with their own
// alpha, opaque, and with a uniform alpha of 127; every pixel of each
// drawing is checked against the colours and alphas read from the files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "harness.hpp"
#include "image_files.hpp"

namespace {

namespace fs = std::filesystem;
using image_files::Picture;

struct Rgb {
    int r, g, b;
};

const Rgb green{0, 255, 0};

Rgb over(const image_files::Rgba& s, int alpha, const Rgb& d)
{
    auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
    return {mix(s[0], d.r), mix(s[1], d.g), mix(s[2], d.b)};
}

Rgb rgb_of(uint32_t c) { return {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)}; }

// Compares the window with the expected colour over a w x h area at (x0, y0);
// returns the number of pixels off by more than the tolerance.
template <typename Expected>
int mismatches(const harness::Image& im, int x0, int y0, int w, int h, int tolerance, Expected expected)
{
    int bad = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            Rgb want = expected(i, j), got = rgb_of(im.at(x0 + i, y0 + j));
            bool off = std::abs(want.r - got.r) > tolerance || std::abs(want.g - got.g) > tolerance ||
                       std::abs(want.b - got.b) > tolerance;
            if (off && bad < 3)
                ADD_FAILURE() << "at " << x0 + i << ", " << y0 + j << ": got " << got.r << "," << got.g << ","
                              << got.b << " want " << want.r << "," << want.g << "," << want.b;
            bad += off;
        }
    return bad;
}

TEST(AlphaCompare, EachVariantBlendsAsItsAlphaSays)
{
    const Picture blue = image_files::read_png(harness::run_dir() + "/data/images/blue_image.png");
    const Picture red = image_files::read_png(harness::run_dir() + "/data/images/red_image.png");
    ASSERT_GT(blue.width, 0);
    ASSERT_GT(red.width, 0);
    // Pictures with a real alpha channel: transparent, opaque and partial pixels.
    for (const Picture* p : {&blue, &red}) {
        int zero = 0, full = 0, partial = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                int a = p->at(x, y)[3];
                zero += a == 0, full += a == 255, partial += a > 0 && a < 255;
            }
        EXPECT_GT(zero, 100);
        EXPECT_GT(full, 100);
        EXPECT_GT(partial, 100);
    }

    harness::Started started("alpha_compare", {"advanced - 7 - transparency", "transparency"});
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image im = p.grab_shown();

    auto own_alpha = [](const Picture& pic) {
        return [&pic](int i, int j) { return over(pic.at(i, j), pic.at(i, j)[3], green); };
    };
    auto with_alpha = [](const Picture& pic, int alpha) {
        return [&pic, alpha](int i, int j) { return over(pic.at(i, j), alpha, green); };
    };
    // First variant: each alone, then red over blue where they meet.
    EXPECT_EQ(mismatches(im, 47, 113, blue.width, blue.height, 1, own_alpha(blue)), 0) << "blue, own alpha";
    EXPECT_EQ(mismatches(im, 47, 306, red.width, red.height, 1, own_alpha(red)), 0) << "red, own alpha";
    EXPECT_EQ(mismatches(im, 187, 185, 100, 149, 2,
                         [&](int i, int j) {
                             Rgb c = green;
                             if (i < blue.width && j < blue.height) c = over(blue.at(i, j), blue.at(i, j)[3], c);
                             int rj = j - 49;
                             if (rj >= 0 && i < red.width && rj < red.height) c = over(red.at(i, rj), red.at(i, rj)[3], c);
                             return c;
                         }),
              0)
        << "red over blue";
    // Second: opaque, so even the transparent pixels show their stored colour.
    EXPECT_EQ(mismatches(im, 328, 113, blue.width, blue.height, 0, with_alpha(blue, 255)), 0) << "blue, opaque";
    EXPECT_EQ(mismatches(im, 328, 306, red.width, red.height, 0, with_alpha(red, 255)), 0) << "red, opaque";
    // Third: half mixed with the green everywhere.
    EXPECT_EQ(mismatches(im, 468, 113, blue.width, blue.height, 1, with_alpha(blue, 127)), 0) << "blue, 127";
    EXPECT_EQ(mismatches(im, 468, 306, red.width, red.height, 1, with_alpha(red, 127)), 0) << "red, 127";

    // The three captions: black text (antialiased) on the green.
    for (auto [x0, y0, x1, y1] : {std::array{100, 40, 300, 100}, std::array{330, 20, 430, 100},
                                  std::array{435, 20, 640, 100}}) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int xx = x0; xx < x1; ++xx) dark += (im.at(xx, y) & 0xFFFF00) < 0x008000;
        EXPECT_GT(dark, 150) << x0 << ", " << y0;
    }
    // Elsewhere, green.
    for (auto [xx, y] : {std::pair{5, 5}, {20, 470}, {635, 470}, {300, 200}, {160, 250}})
        EXPECT_EQ(im.at(xx, y), 0x00FF00u) << xx << ", " << y;

    harness::Result r = p.wait(30);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(elapsed, 20.0);
    EXPECT_LT(elapsed, 25.0);
}

TEST(AlphaCompare, AMissingPictureIsReported)
{
    for (const char* name : {"blue_image.png", "red_image.png"}) {
        SCOPED_TRACE(name);
        harness::XServer x;
        harness::Options o;
        o.prepare = [name](const std::string& dir) { fs::remove(dir + "/data/images/" + name); };
        harness::Program p(x, "alpha_compare", o);
        harness::Result r = p.wait(10);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("It was impossible to load the file ./data/images/") + name + ".\n");
    }
}

}  // namespace
