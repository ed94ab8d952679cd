// picture_fit: both pictures scaled to 213 pixels wide, keeping their
// proportions, placed with three equal gaps and centred vertically; a
// missing picture is reported.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "harness.hpp"
#include "image_files.hpp"

namespace {

namespace fs = std::filesystem;

struct Placement {
    int x, y, w, h;  // where a picture must be, in the window
};

// The window's pixels inside the rectangle are not black and those just
// around it are black (the pictures used have no black pixel).
void expect_picture_at(const harness::Image& im, const Placement& at, const char* what)
{
    SCOPED_TRACE(what);
    const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
    const int x1 = std::min(at.x + at.w - 1, im.width - 1), y1 = std::min(at.y + at.h - 1, im.height - 1);
    int black_inside = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) black_inside += im.at(x, y) == 0;
    EXPECT_EQ(black_inside, 0);
    for (int y = y0; y <= y1; y += 7) {
        if (at.x > 0) {
            EXPECT_EQ(im.at(at.x - 1, y), 0u) << "left of row " << y;
        }
        if (at.x + at.w < im.width) {
            EXPECT_EQ(im.at(at.x + at.w, y), 0u) << "right of row " << y;
        }
    }
    for (int x = x0; x <= x1; x += 7) {
        if (at.y > 0) {
            EXPECT_EQ(im.at(x, at.y - 1), 0u) << "above column " << x;
        }
        if (at.y + at.h < im.height) {
            EXPECT_EQ(im.at(x, at.y + at.h), 0u) << "below column " << x;
        }
    }
}

harness::Image run_and_grab(const harness::Options& o)
{
    harness::Started started("picture_fit", {"advanced - 6 - image", "image"}, o);
    const auto start = started.start;
    harness::Program& p = started.p;
    harness::Image im = p.grab_shown();
    harness::Result r = p.wait(10);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_CLEAN_EXIT(r);
    EXPECT_GE(elapsed, 2.0);
    EXPECT_LT(elapsed, 6.0);
    return im;
}

TEST(PictureFit, PlacesTheShippedPicturesWithThreeEqualGaps)
{
    // The landscape is 480 x 320 and the still life 300 x 420: scaled to
    // 213 x 142 and 213 x 298. D = 640 - 426 = 214: x = 71 and 213 + 428 / 3 = 355.
    harness::Image im = run_and_grab({});
    expect_picture_at(im, {71, (480 - 142) / 2, 213, 142}, "oru_piq.png");
    expect_picture_at(im, {355, (480 - 298) / 2, 213, 298}, "vx1.jpg");
}

TEST(PictureFit, EnlargesSmallPicturesAndCentresTallOnesAboveTheTop)
{
    // A small wide PNG is enlarged (100 x 50 to 213 x 107, y = 373 / 2 = 186);
    // a tall JPEG is enlarged past the window (100 x 500 to 213 x 1065,
    // y = -585 / 2 = -292, truncated toward zero).
    harness::Options o;
    o.prepare = [](const std::string& dir) {
        image_files::write_png(dir + "/data/images/oru_piq.png", 100, 50,
                               [](int, int) { return image_files::Rgba{230, 40, 40, 255}; });
        image_files::write_jpeg(dir + "/data/images/vx1.jpg", 100, 500, 40, 60, 220);
    };
    harness::Image im = run_and_grab(o);
    expect_picture_at(im, {71, 186, 213, 107}, "the small PNG");
    expect_picture_at(im, {355, -292, 213, 1065}, "the tall JPEG");
    // Their colours survive the scaling.
    EXPECT_EQ(im.at(170, 240), 0xE62828u);
    uint32_t blue = im.at(460, 240);
    EXPECT_NEAR(static_cast<int>(blue >> 16), 40, 4);
    EXPECT_NEAR(static_cast<int>((blue >> 8) & 0xFF), 60, 4);
    EXPECT_NEAR(static_cast<int>(blue & 0xFF), 220, 4);
}

TEST(PictureFit, AMissingPictureIsReported)
{
    for (const char* name : {"oru_piq.png", "vx1.jpg"}) {
        SCOPED_TRACE(name);
        harness::XServer x;
        harness::Options o;
        o.prepare = [name](const std::string& dir) { fs::remove(dir + "/data/images/" + name); };
        harness::Program p(x, "picture_fit", o);
        harness::Result r = p.wait(10);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("It was impossible to load the file ./data/images/") + name + ".\n");
    }
}

}  // namespace
