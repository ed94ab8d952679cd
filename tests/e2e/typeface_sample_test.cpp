// typeface_sample: one green line in the font loaded from data/font, shown
// five seconds; a missing or broken font file is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "harness.hpp"

namespace {

namespace fs = std::filesystem;

const char* const font_path = "data/font/Garuda-Oblique.ttf";

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0, not_green = 0;
};

Ink ink_of(const harness::Image& im)
{
    Ink k;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            uint32_t c = im.at(x, y);
            if (c == 0) continue;
            ++k.pixels;
            k.not_green += (c & 0xFF00FF) != 0;
            k.left = std::min(k.left, x), k.right = std::max(k.right, x);
            k.top = std::min(k.top, y), k.bottom = std::max(k.bottom, y);
        }
    return k;
}

// Runs the program (with its data prepared by prepare) and returns the ink
// of its picture.
Ink run_and_read(const std::function<void(const std::string&)>& prepare = {})
{
    harness::XServer x;
    harness::Options o;
    o.prepare = prepare;
    auto start = std::chrono::steady_clock::now();
    harness::Program p(x, "typeface_sample", o);
    harness::opened(p, {"advanced - 2 - font", "font"});
    Ink k = ink_of(p.grab());
    p.tap("Escape");
    p.click(100, 100);
    harness::Result r = p.wait(15);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(elapsed, 5.0);
    EXPECT_LT(elapsed, 9.5);
    return k;
}

TEST(TypefaceSample, DrawsTheLineInTheLoadedFontAtTenTen)
{
    Ink garuda = run_and_read();
    // Green ink only, starting just right of and below (10, 10), on the
    // black of a window that is not cleared otherwise.
    EXPECT_EQ(garuda.not_green, 0);
    EXPECT_GE(garuda.left, 10);
    EXPECT_LE(garuda.left, 14);
    EXPECT_GE(garuda.top, 10);
    EXPECT_LE(garuda.top, 24);
    EXPECT_GT(garuda.right, 350);
    EXPECT_LT(garuda.right, 630);
    // A 20-point line: capitals and descenders span about 20 pixels.
    EXPECT_GT(garuda.bottom - garuda.top, 14);
    EXPECT_LT(garuda.bottom - garuda.top, 40);

    // The same program with another font at that path draws another shape:
    // the text really comes from the file.
    Ink other = run_and_read([](const std::string& dir) {
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", dir + "/" + font_path,
                      fs::copy_options::overwrite_existing);
    });
    EXPECT_GE(other.left, 10);
    EXPECT_GE(other.top, 10);
    EXPECT_NE(other.right, garuda.right);
    EXPECT_GT(other.pixels, garuda.pixels * 5 / 4);  // bold covers more
}

TEST(TypefaceSample, AFontThatCannotBeLoadedIsReported)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> prepare;
    } cases[] = {
        {"missing", [](const std::string& dir) { fs::remove(dir + "/" + font_path); }},
        {"empty", [](const std::string& dir) { std::ofstream(dir + "/" + font_path, std::ios::trunc); }},
        {"not a font", [](const std::string& dir) { std::ofstream(dir + "/" + font_path) << "plain text, no font\n"; }},
    };
    harness::XServer x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Options o;
        o.prepare = c.prepare;
        harness::Program p(x, "typeface_sample", o);
        harness::Result r = p.wait(10);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "It was impossible to load the file ./data/font/Garuda-Oblique.ttf.\n");
    }
}

}  // namespace
