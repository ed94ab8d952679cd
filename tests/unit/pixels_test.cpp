// Resampling and the conversion of decoded rows, on plain byte buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pure/resample.hpp"

namespace {

using namespace piq::pixels;

// Owns its pixels, four bytes each, in rows that may end in padding. Bytes start as 0xAB, padding
// included, so a pixel nobody wrote stands out. pitch must stay declared before bytes, whose
// initialiser reads it.
struct Picture {
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, int padding = 0) : width(w), height(h), pitch(w * 4 + padding), bytes(static_cast<std::size_t>(pitch) * h, 0xAB) {}
    // Nothing checks the range. With width 37 and padding 12 the pitch is 160, so at(1, 2, 3) is
    // byte 320 + 4 + 3 = 327.
    std::uint8_t& at(int x, int y, int c) { return bytes[static_cast<std::size_t>(y * pitch + x * 4 + c)]; }
    // Both views borrow the buffer: the Picture must outlive them.
    View view() const { return {bytes.data(), pitch, width, height}; }
    MutableView mutable_view() { return {bytes.data(), pitch, width, height}; }
};

// A picture whose four channels vary differently with the position.
Picture pattern(int w, int h)
{
    // The 12 bytes of padding here, against 4 in resampled(), give source and destination
    // different pitches even at equal sizes: 160 and 152 for a width of 37.
    Picture p(w, h, 12);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 at the left edge to 255 at the right; max() avoids dividing by zero when
            // the picture is one pixel wide.
            p.at(x, y, 0) = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            p.at(x, y, 1) = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            // Wraps at 256, so this channel has sudden jumps where the two ramps have none.
            p.at(x, y, 2) = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            p.at(x, y, 3) = static_cast<std::uint8_t>(255 - (x + y) % 256);
        }
    return p;
}

Picture resampled(const Picture& from, int w, int h)
{
    Picture to(w, h, 4);
    // A refusal is recorded but does not stop the test; the pixel comparisons that follow then run
    // on whatever the destination holds.
    EXPECT_TRUE(resample(from.view(), to.mutable_view()));
    return to;
}

TEST(Resample, SameSizeCopiesAndSolidColoursStaySolidAtAnySize)
{
    Picture p = pattern(37, 23);
    Picture same = resampled(p, 37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            for (int c = 0; c < 4; ++c) ASSERT_EQ(same.at(x, y, c), p.at(x, y, c));

    // The colour is 7, 67, 127, 255. Comparing exactly means that weights which fail to add up to
    // one, or a rounding that drifts, show at once.
    Picture solid(29, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 29; ++x)
            for (int c = 0; c < 4; ++c) solid.at(x, y, c) = static_cast<std::uint8_t>(c == 3 ? 255 : 60 * c + 7);
    // From 29 by 17, these shrink, enlarge, keep one side (10 by 17), double exactly (58 by 34),
    // or enlarge one way while shrinking the other (200 by 3).
    const int sizes[][2] = {{1, 1}, {3, 2}, {10, 17}, {29, 100}, {200, 3}, {58, 34}, {11, 40}, {640, 480}};
    for (const auto& [w, h] : sizes) {
        Picture r = resampled(solid, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(r.at(x, y, c), c == 3 ? 255 : 60 * c + 7) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(Resample, HalvingAveragesEachBlockOfFour)
{
    Picture p = pattern(40, 30);
    // Neighbours along a row differ by 97 modulo 256, so averaging the wrong block would be
    // noticed, which a smooth ramp could hide.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) p.at(x, y, 2) = static_cast<std::uint8_t>((x * 97 + y * 31) % 256);  // noisy
    Picture r = resampled(p, 20, 15);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = p.at(2 * x, 2 * y, c) + p.at(2 * x + 1, 2 * y, c) + p.at(2 * x, 2 * y + 1, c) +
                                p.at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest, halves upwards: a sum of 9 gives 2, a sum of 10
                // gives 3. Alpha varies too, yet colours are expected as plain means, not weighted
                // by it.
                ASSERT_EQ(r.at(x, y, c), (sum + 2) / 4) << x << "," << y << " channel " << c;
            }
}

// Each new pixel of a shrunk picture is the mean of the area it covers:
// compared with that mean computed in floating point.
TEST(Resample, ShrinkingByAnyFactorAveragesTheCoveredArea)
{
    Picture p = pattern(101, 67);
    // 101 and 67 are prime, so except at size 1 covered areas have edges inside source pixels.
    for (auto [w, h] : {std::pair{40, 30}, {7, 66}, {100, 5}, {1, 1}, {33, 22}}) {
        Picture r = resampled(p, w, h);
        const double sx = 101.0 / w, sy = 67.0 / h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    double sum = 0, area = 0;
                    // Visits the source pixels that the area touches, even partly. The min() keeps
                    // a product rounded just above the edge from reaching one row too far.
                    for (int j = static_cast<int>(y * sy); j < std::min(67.0, std::ceil((y + 1) * sy)); ++j)
                        for (int i = static_cast<int>(x * sx); i < std::min(101.0, std::ceil((x + 1) * sx)); ++i) {
                            // Width of the overlap between the area and source pixel i. At w = 40,
                            // x = 1 covers 2.525 to 5.05: pixels 2 to 5 count for 0.475, 1, 1 and
                            // 0.05, which add up to 2.525.
                            const double ox = std::min<double>((x + 1) * sx, i + 1) - std::max<double>(x * sx, i);
                            const double oy = std::min<double>((y + 1) * sy, j + 1) - std::max<double>(y * sy, j);
                            sum += ox * oy * p.at(i, j, c);
                            area += ox * oy;
                        }
                    ASSERT_NEAR(r.at(x, y, c), sum / area, 1.0) << w << "x" << h << " at " << x << "," << y << " channel " << c;
                }
    }
}

// Enlarged, a pixel lies between the two source pixels whose centres
// surround its own, in proportion; the edges keep their value.
TEST(Resample, EnlargingInterpolatesBetweenPixelCentres)
{
    Picture p(2, 1);
    for (int c = 0; c < 4; ++c) p.at(0, 0, c) = 0, p.at(1, 0, c) = 255;
    Picture r = resampled(p, 8, 3);
    // Centres at (i + 0.5) / 4 - 0.5: below 0 twice, then 1/8, 3/8, 5/8, 7/8, then past 1.
    const double want[8] = {0, 0, 255 / 8.0, 3 * 255 / 8.0, 5 * 255 / 8.0, 7 * 255 / 8.0, 255, 255};
    // The single source row must fill all three rows. A tolerance of 0.6 accepts rounding to
    // nearest but not truncation: 31.875 may give 32, not 31.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(r.at(x, y, c), want[x], 0.6) << x << "," << y;
    // A single pixel fills any size.
    Picture dot(1, 1);
    for (int c = 0; c < 4; ++c) dot.at(0, 0, c) = static_cast<std::uint8_t>(50 + c);
    Picture big = resampled(dot, 300, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(big.at(x, y, 3), 53);
    // A gradient enlarged stays monotonic, with no overshoot past its ends.
    Picture g = pattern(13, 9);
    // Channel 0 is the left-to-right ramp, so no pixel may be darker than the one before it.
    Picture e = resampled(g, 50, 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 1; x < 50; ++x) ASSERT_GE(e.at(x, y, 0), e.at(x - 1, y, 0)) << x << "," << y;
}

TEST(ConvertRow, EveryLayoutGivesRgbaBytes)
{
    std::uint8_t palette[256 * 3];
    // Entry i is (i, 255 - i, 9), so an expected colour can be read off its index.
    for (int i = 0; i < 256; ++i) palette[i * 3] = static_cast<std::uint8_t>(i), palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i), palette[i * 3 + 2] = 9;
    const std::uint8_t indices[] = {0, 7, 200, 7, 255};
    std::uint8_t out[5 * 4];
    Layout pal;
    // An index equal to the key keeps its palette colour but gets alpha 0: 7 becomes 7, 248, 9, 0.
    pal.bytes_per_pixel = 1, pal.palette = palette, pal.key = 7;
    convert_row(indices, pal, out, 5);
    const std::uint8_t want_pal[] = {0, 255, 9, 255, 7, 248, 9, 0, 200, 55, 9, 255, 7, 248, 9, 0, 255, 0, 9, 255};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], want_pal[i]) << i;

    const std::uint8_t bgr[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Layout three;
    // The offsets say where each channel lies in the source pixel; alpha -1 means there is none,
    // and 255 is expected. The key matches the middle pixel, whose bytes 4, 5, 6 make 0x060504
    // with the lowest byte first.
    three.bytes_per_pixel = 3, three.red = 2, three.green = 1, three.blue = 0, three.alpha = -1, three.key = 0x060504;
    convert_row(bgr, three, out, 3);
    const std::uint8_t want_bgr[] = {3, 2, 1, 255, 6, 5, 4, 0, 9, 8, 7, 255};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], want_bgr[i]) << i;

    // R, G, B rows of every width up to five, read four bytes at a time
    // but never past the row.
    for (int width = 1; width <= 5; ++width) {
        // Sized to exactly three bytes per pixel, so a read past the row leaves the allocation.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(100 + i);
        Layout rgb;
        rgb.bytes_per_pixel = 3, rgb.alpha = -1;
        // Four spare bytes of 0xEE follow the output; the first of them must survive the
        // conversion.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4 + 4, 0xEE);
        convert_row(row.data(), rgb, rgba.data(), width);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(rgba[static_cast<std::size_t>(x * 4 + c)], c == 3 ? 255 : 100 + x * 3 + c) << width << " " << x;
        EXPECT_EQ(rgba[static_cast<std::size_t>(width) * 4], 0xEE);
    }

    const std::uint8_t argb[] = {10, 20, 30, 40, 50, 60, 70, 80};
    Layout four;
    four.red = 1, four.green = 2, four.blue = 3, four.alpha = 0;
    convert_row(argb, four, out, 2);
    const std::uint8_t want_argb[] = {20, 30, 40, 10, 60, 70, 80, 50};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], want_argb[i]) << i;
    // An untouched Layout is plain RGBA, so bytes pass through unchanged. out still holds the
    // reordered pixels, which differ from argb at every position, so a conversion that wrote
    // nothing would fail.
    Layout rgba;
    convert_row(argb, rgba, out, 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], argb[i]) << i;
}

}  // namespace
