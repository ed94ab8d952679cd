// TrueType fonts: loading, refusing what is not a font, measuring exactly
// what is drawn, and releasing the font's rendered strings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "piq.h"
#include "text/text.hpp"

namespace {

// The tests read these two fonts from the system, so both must be installed: a missing one fails
// at the load assertions, or at the size check on the bytes read.
const char* const garuda = "/usr/share/fonts/truetype/tlwg/Garuda-Oblique.ttf";
const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string temp_dir()
{
    // The lambda runs once, at the first call, so all tests of the process share one directory and
    // file names must not clash.
    static std::string dir = [] {
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/piq_font_test_XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return dir;
}

std::string write_file(const std::string& name, const std::string& bytes)
{
    std::string path = temp_dir() + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to a loader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pixel counts as lit when any channel is not zero, so callers must first paint the window
// black. The read takes four bytes per pixel, which requires a 32-bit back buffer.
bool lit(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return r || g || b;
}

// The bounds are inclusive and start inside out, so the first lit pixel sets all four sides. When
// nothing is lit, right stays -1, which the null font test relies on.
struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Extent ink()
{
    Extent e;
    SDL_Surface* s = SDL_GetVideoSurface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (lit(x, y)) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { PIQ_create_window("font test", "font test", 640, 120); }
    void TearDown() override { PIQ_free_window(); }
};

TEST_F(FontTest, MeasuredSizeIsTheDrawnExtent)
{
    struct Case {
        const char* file;
        int points;
        const char* text;
    };
    const Case cases[] = {
        {garuda, 20, "Le texte est écrit avec la font Garuda-Oblique."},
        {garuda, 9, "àéèêëïîôùûüç ÀÉÈ œ"},
        {dejavu, 30, "Wj|gy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.points << " " << c.text);
        PIQ_Font font = PIQ_load_font(c.file, c.points);
        ASSERT_NE(font, nullptr) << PIQ_get_last_error();
        // Starting from -1 shows that the call really wrote both sizes.
        int w = -1, h = -1;
        PIQ_get_size_of_text_with_font(c.text, font, &w, &h);
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        PIQ_draw_filled_rectangle(0, 0, 640, 120, PIQ_rgba(0, 0, 0, 255));
        // Away from the window's corner, ink that strays left of or above the requested position
        // is seen instead of being clipped away.
        const int x = 13, y = 21;
        PIQ_draw_text_with_font(x, y, c.text, font, PIQ_rgba(255, 255, 255, 255));
        Extent e = ink();
        // Every drawn pixel lies in the measured box, and the ink reaches
        // (nearly) its left and right sides. (Line heights hold room for
        // accents and descenders: the ink of one line is shorter.)
        EXPECT_GE(e.left, x);
        // Both sides are inclusive, hence the - 1: with x = 13 and w = 100 the last allowed column
        // is 112.
        EXPECT_LE(e.right, x + w - 1);
        EXPECT_GE(e.top, y);
        EXPECT_LE(e.bottom, y + h - 1);
        EXPECT_LE(e.left - x, 3);
        EXPECT_LE(x + w - 1 - e.right, 4);
        EXPECT_GT(e.bottom - e.top + 1, h / 3);
        PIQ_free_font(font);
    }
}

TEST_F(FontTest, LargerSizesMeasureLarger)
{
    PIQ_Font small = PIQ_load_font(garuda, 10);
    PIQ_Font large = PIQ_load_font(garuda, 20);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    int ws, hs, wl, hl;
    PIQ_get_size_of_text_with_font("Garuda", small, &ws, &hs);
    PIQ_get_size_of_text_with_font("Garuda", large, &wl, &hl);
    // Doubling the points should about double the size; asking for more than one and a half times
    // leaves room for rounding to whole pixels. If ws is 40, wl must exceed 60.
    EXPECT_GT(wl, ws * 3 / 2);
    EXPECT_GT(hl, hs * 3 / 2);
    // A text measured in a loaded font is not measured in the default font.
    int wd, hd;
    PIQ_get_size_of_text("Garuda", &wd, &hd);
    EXPECT_NE(wd, wl);
    // An empty text is one line high and 0 wide.
    int we = -1, he = -1;
    PIQ_get_size_of_text_with_font("", large, &we, &he);
    EXPECT_EQ(we, 0);
    EXPECT_EQ(he, hl);
    PIQ_free_font(small);
    PIQ_free_font(large);
}

TEST_F(FontTest, WhatIsNotAFontGivesNull)
{
    // The real font supplies the truncated case. Requiring more than 2000 bytes ensures that
    // keeping the first 1000 really cuts it.
    const std::string real = read_file(garuda);
    ASSERT_GT(real.size(), 2000u);
    struct Case {
        const char* name;
        std::string path;
        int points;
    };
    // The binary headers are built with an explicit length, because a plain C string would end at
    // its first zero byte. The last three cases use the intact font, so the size alone must cause
    // the refusal.
    const Case cases[] = {
        {"missing file", temp_dir() + "/none.ttf", 20},
        {"directory", temp_dir(), 20},
        {"empty file", write_file("empty.ttf", ""), 20},
        {"text file", write_file("text.ttf", "This is not a font at all, only words.\n"), 20},
        {"signature then garbage", write_file("garbage.ttf", std::string("\x00\x01\x00\x00", 4) + std::string(500, '\x7f')), 20},
        {"truncated font", write_file("truncated.ttf", real.substr(0, 1000)), 20},
        {"png file", write_file("picture.ttf", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0')), 20},
        {"size zero", garuda, 0},
        {"negative size", garuda, -12},
        {"absurd size", garuda, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PIQ_load_font(c.path.c_str(), c.points), nullptr);
        EXPECT_NE(std::string(PIQ_get_last_error()), "");
    }
    EXPECT_EQ(PIQ_load_font(nullptr, 20), nullptr);
}

TEST_F(FontTest, FreeingAFontDropsItsRenderedStrings)
{
    piq::TextCache& cache = piq::text::cache();
    PIQ_draw_text(0, 0, "default font line", PIQ_rgba(255, 255, 255, 255));
    PIQ_Font font = PIQ_load_font(garuda, 20);
    ASSERT_NE(font, nullptr);
    // Taken after the default font's line is drawn, so that line is part of the count and the test
    // does not depend on what the cache held at the start.
    const std::size_t before = cache.size();
    PIQ_draw_text_with_font(0, 30, "first", font, PIQ_rgba(255, 255, 255, 255));
    PIQ_draw_text_with_font(0, 60, "second", font, PIQ_rgba(255, 0, 0, 255));
    PIQ_draw_text_with_font(0, 60, "second", font, PIQ_rgba(255, 0, 0, 255));
    // Three draws add two entries: the last two share text, font and colour, so one rendered
    // string serves both.
    EXPECT_EQ(cache.size(), before + 2);
    PIQ_free_font(font);
    EXPECT_EQ(cache.size(), before);  // the default font's string stays
    // A new font drawing the same text renders it afresh, in its own shape.
    PIQ_Font other = PIQ_load_font(dejavu, 40);
    ASSERT_NE(other, nullptr);
    PIQ_draw_filled_rectangle(0, 0, 640, 120, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text_with_font(0, 0, "first", other, PIQ_rgba(255, 255, 255, 255));
    int w, h;
    PIQ_get_size_of_text_with_font("first", other, &w, &h);
    Extent e = ink();
    // Ink below the middle of the measured height shows that the 40 point shape was drawn, not a
    // smaller one left from the freed font.
    EXPECT_GT(e.bottom, h / 2);
    EXPECT_LE(e.right, w - 1);
    PIQ_free_font(other);
}

TEST_F(FontTest, NullFontsAreAccepted)
{
    PIQ_draw_filled_rectangle(0, 0, 640, 120, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_text_with_font(10, 10, "nothing", nullptr, PIQ_rgba(255, 255, 255, 255));
    // The window was just painted black, so -1 here means that not a single pixel was drawn.
    EXPECT_EQ(ink().right, -1);
    int w = -1, h = -1;
    PIQ_get_size_of_text_with_font("nothing", nullptr, &w, &h);
    // With a null font the sizes are set to 0, not left at their earlier -1.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    PIQ_free_font(nullptr);
    PIQ_Font font = PIQ_load_font(garuda, 12);
    PIQ_get_size_of_text_with_font(nullptr, font, &w, &h);
    EXPECT_EQ(w, 0);
    // Both outputs may be null; the call must simply return.
    PIQ_get_size_of_text_with_font("x", font, nullptr, nullptr);
    PIQ_draw_text_with_font(10, 10, nullptr, font, PIQ_rgba(255, 255, 255, 255));
    EXPECT_EQ(ink().right, -1);
    PIQ_free_font(font);
}

}  // namespace
