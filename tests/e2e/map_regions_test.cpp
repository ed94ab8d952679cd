// map_regions: the opaque map fills a window of its own size; a click on a
// country writes its name in brown at the click, read from the zone code in
// the alpha of the untouched map; other clicks clear it; Escape ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.hpp"
#include "image_files.hpp"
#include "reference_picture.hpp"

namespace {

namespace fs = std::filesystem;
using image_files::Picture;

const char* const names[5] = {"", "Espagne", "France", "Italie", "Portugal"};

// The map as the window must show it: its colours, opaque.
harness::Image opaque(const Picture& map)
{
    harness::Image im;
    im.width = map.width, im.height = map.height;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            auto c = map.at(x, y);
            im.pixels.push_back(static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[2]);
        }
    return im;
}

// The expected window after a click that writes name at (x, y), drawn by the
// library in this process from the same file.
harness::Image with_name(const std::string& map_path, int w, int h, int x, int y, const char* name)
{
    return reference::draw(w, h, [&] {
        PIQ_Image shown = PIQ_load_image(map_path.c_str());
        PIQ_set_alpha_on_image(255, shown);
        PIQ_draw_image(shown, 0, 0);
        PIQ_draw_text(x, y, name, PIQ_rgba(165, 42, 42, 255));
        PIQ_free_image(shown);
    });
}

int brown_pixels(const harness::Image& im)
{
    return static_cast<int>(std::count(im.pixels.begin(), im.pixels.end(), 0xA52A2Au));
}

// A pixel of the zone with room for a name to its right and below, near
// the middle of the zone's pixels.
bool point_in_zone(const Picture& map, int zone, int* px, int* py)
{
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y + 20 < map.height; ++y)
        for (int x = 0; x + 80 < map.width; ++x)
            if (map.at(x, y)[3] == zone) points.push_back({x, y});
    if (points.empty()) return false;
    *px = points[points.size() / 2].first;
    *py = points[points.size() / 2].second;
    return true;
}

TEST(MapRegions, ClicksOnEachCountryWriteItsNameAndOtherClicksClearIt)
{
    const std::string map_path = harness::run_dir() + "/data/images/map.png";
    const Picture map = image_files::read_png(map_path);
    ASSERT_EQ(map.width, 640);
    ASSERT_EQ(map.height, 480);
    // The shipped map holds the four zones and nothing but them and 0.
    std::vector<int> count(256);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) ++count[map.at(x, y)[3]];
    for (int zone = 1; zone <= 4; ++zone) EXPECT_GT(count[zone], 2000) << names[zone];
    EXPECT_EQ(count[0] + count[1] + count[2] + count[3] + count[4], 640 * 480);
    const harness::Image plain = opaque(map);
    ASSERT_EQ(brown_pixels(plain), 0);

    harness::Started started("map_regions", {"advanced - 8 - zone click", "zone click"});
    harness::Program& p = started.p;
    // Shown opaque: the sea, whose alpha is 0, shows its colour.
    EXPECT_TRUE(reference::wait_picture(p, plain));

    for (int zone : {2, 1, 4, 3}) {
        SCOPED_TRACE(names[zone]);
        int cx, cy;
        ASSERT_TRUE(point_in_zone(map, zone, &cx, &cy));
        p.click(cx, cy);
        EXPECT_TRUE(reference::wait_picture(p, with_name(map_path, 640, 480, cx, cy, names[zone])));
        // The name starts at the click: brown there, none above or left of it.
        harness::Image seen = p.grab();
        int near = 0, elsewhere = 0;
        for (int y = 0; y < 480; ++y)
            for (int xx = 0; xx < 640; ++xx)
                if (seen.at(xx, y) == 0xA52A2A) {
                    bool in = xx >= cx && xx < cx + 80 && y >= cy && y < cy + 18;
                    near += in, elsewhere += !in;
                }
        EXPECT_GT(near, 5);
        EXPECT_EQ(elsewhere, 0);
    }
    // A click on the sea clears the last name.
    p.click(20, 470);
    EXPECT_TRUE(reference::wait_picture(p, plain));
    // Keys other than Escape change nothing.
    int fx, fy;
    ASSERT_TRUE(point_in_zone(map, 2, &fx, &fy));
    p.click(fx, fy);
    harness::Image france = with_name(map_path, 640, 480, fx, fy, "France");
    EXPECT_TRUE(reference::wait_picture(p, france));
    p.tap("a");
    p.tap("Return");
    EXPECT_TRUE(reference::still_picture(p, france));
    EXPECT_TRUE(p.running());
    p.tap("Escape");
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

TEST(MapRegions, AMapOfAnotherSizeSetsTheWindowAndOnlyCodesOneToFourCount)
{
    // Bands of zone codes, left to right: 0, 1, 2, 3, 4, 5, 255, 7; each
    // band coloured by its position, so that the colours under codes 0 and
    // 255 are visible too.
    struct Size {
        int w, h;
    };
    for (Size size : {Size{400, 300}, Size{800, 600}}) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        const int codes[8] = {0, 1, 2, 3, 4, 5, 255, 7};
        const int band = size.w / 8;
        auto colour = [&](int x, int y) {
            int b = std::min(x / band, 7);
            return image_files::Rgba{static_cast<uint8_t>(30 + b * 25), static_cast<uint8_t>(200 - y * 150 / size.h),
                                     static_cast<uint8_t>(90 + b * 10), static_cast<uint8_t>(codes[b])};
        };
        harness::Options o;
        o.prepare = [&](const std::string& dir) {
            ASSERT_TRUE(image_files::write_png(dir + "/data/images/map.png", size.w, size.h, colour));
        };
        harness::Started started("map_regions", {"advanced - 8 - zone click", "zone click", size.w, size.h}, o);
        harness::Program& p = started.p;
        const std::string map_path = p.directory() + "/data/images/map.png";
        const harness::Image plain = opaque(image_files::read_png(map_path));
        EXPECT_TRUE(reference::wait_picture(p, plain));

        // Codes 1 to 4 write their names; two clicks in a row leave the second.
        for (int b : {1, 2, 3, 4}) {
            int cx = b * band + 3, cy = size.h / 3;
            p.click(cx, cy);
            EXPECT_TRUE(reference::wait_picture(p, with_name(map_path, size.w, size.h, cx, cy, names[b])))
                << names[b];
        }
        // Codes 5, 255, 7 and 0 write nothing and clear the name.
        for (int b : {5, 6, 7, 0}) {
            p.click(4, 4);  // band 0 first, so a name is cleared...
            p.click(1 * band + 3, size.h / 2);
            EXPECT_TRUE(reference::wait_picture(p, with_name(map_path, size.w, size.h, band + 3, size.h / 2, "Espagne")));
            p.click(b * band + 10, size.h / 2);  // ...and then by this band's code
            EXPECT_TRUE(reference::wait_picture(p, plain)) << "code " << codes[b];
        }
        p.tap("Escape");
        harness::Result r = p.wait(5);
        EXPECT_CLEAN_EXIT(r);
    }
}

TEST(MapRegions, AMissingMapIsReported)
{
    harness::XServer x;
    harness::Options o;
    o.prepare = [](const std::string& dir) { fs::remove(dir + "/data/images/map.png"); };
    harness::Program p(x, "map_regions", o);
    harness::Result r = p.wait(10);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "It was impossible to load the file ./data/images/map.png.\n");
}

}  // namespace
