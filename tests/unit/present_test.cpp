// Partial presents: every pixel of the back buffer that changed since the
// last present lies in a rectangle that the next present shows, and a
// screen load that restores only what changed since the save gives back the
// saved picture exactly.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "draw/draw.hpp"
#include "image/image.hpp"
#include "piq.h"
#include "window/window.hpp"
#include "core/handles.hpp"

namespace {

// Runs drawing calls on a 160 by 120 window and compares copies of the back buffer taken around
// them. Both tests walk the same table from steps. PIQ_actualise_window empties the record of
// unshown changes, so whatever to_be_shown finds afterwards comes from the calls made since. The
// order of presenting, copying and drawing therefore matters in both tests.
constexpr int W = 160, H = 120;

class Present : public ::testing::Test {
protected:
    void SetUp() override { PIQ_create_window("present test", "present test", W, H); }
    void TearDown() override { PIQ_free_window(); }

    // Copies the window row by row into W * H values without row padding, so pixel (x, y) is at y
    // * W + x. It reads the full W by H and must not be used once the window has been made
    // smaller.
    static std::vector<Uint32> buffer()
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        std::vector<Uint32> p;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) p.push_back(piq::row_of(s, y)[x]);
        return p;
    }
    // Whether the next present shows the pixel.
    static bool to_be_shown(int x, int y)
    {
        const piq::Damage& d = piq::window::current().unshown;
        if (d.all()) return true;
        for (const piq::Rect& r : d.rects())
            if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
        return false;
    }
};

struct Step {
    const char* name;
    std::function<void()> run;
};

// The input boxes the test made are drawn by one of them.
std::vector<Step> steps(PIQ_Image image)
{
    static const int xs[] = {10, 150, 40}, ys[] = {5, 30, 110};
    static const int far_x[] = {INT_MIN, INT_MAX, 0}, far_y[] = {INT_MIN, 0, INT_MAX};
    const PIQ_Color half = PIQ_rgba(200, 100, 50, 128), solid = PIQ_rgba(20, 200, 90, 255);
    return {
        {"point", [=] { PIQ_draw_point(3, 4, solid); }},
        {"translucent point", [=] { PIQ_draw_point(150, 100, half); }},
        {"points in a column", [=] { for (int y = 10; y < 90; ++y) PIQ_draw_point(77, y, solid); }},
        {"line", [=] { PIQ_draw_line(-20, 130, 170, -5, half); }},
        {"rectangle", [=] { PIQ_draw_rectangle(30, 30, 40, 20, solid); }},
        {"filled rectangle", [=] { PIQ_draw_filled_rectangle(100, 60, 30, 30, half); }},
        {"circle", [=] { PIQ_draw_circle(40, 80, 25, solid); }},
        {"translucent circle", [=] { PIQ_draw_circle(140, 20, 30, half); }},
        {"filled circle", [=] { PIQ_draw_filled_circle(80, 60, 12, half); }},
        {"ellipse", [=] { PIQ_draw_ellipse(80, 60, 70, 10, half); }},
        {"filled ellipse", [=] { PIQ_draw_filled_ellipse(20, 100, 30, 15, solid); }},
        {"polygon", [=] { PIQ_draw_polygon(xs, ys, 3, solid); }},
        {"filled polygon", [=] { PIQ_draw_filled_polygon(xs, ys, 3, half); }},
        {"polygon through the window", [=] { PIQ_draw_filled_polygon(far_x, far_y, 3, half); }},
        {"bezier", [=] { PIQ_draw_bezier_curve(xs, ys, 3, solid); }},
        {"text", [=] { PIQ_draw_text(5, 50, "Bonjour", solid); }},
        {"text box", [=] { PIQ_draw_text_box(90, 5, 60, 30, "a\nb", 2, solid, half, PIQ_rgba(0, 0, 80, 255),
                                             PIQ_TEXT_CENTER, PIQ_HORIZONTAL_CENTER, PIQ_VERTICAL_CENTER); }},
        {"adapted text box", [=] { PIQ_draw_adapted_text_box(-10, 100, "au bord", 3, solid, solid, half,
                                                             PIQ_TEXT_LEFT); }},
        {"image", [=] { PIQ_draw_image(image, 120, 90); }},
        {"image across the corner", [=] { PIQ_draw_image(image, -20, -15); }},
        {"input boxes", [=] { PIQ_draw_all_input_boxes(); }},
        {"whole window", [=] { PIQ_draw_filled_rectangle(0, 0, W, H, PIQ_rgba(5, 5, 5, 255)); }},
        // Once everything is to be shown, points are written in place.
        {"picture point by point", [=] {
             PIQ_draw_filled_rectangle(0, 0, W, H, PIQ_rgba(0, 0, 0, 255));
             for (int y = -2; y < H + 2; ++y)
                 for (int x = -2; x < W + 2; ++x) PIQ_draw_point(x, y, PIQ_rgba(x, y, x ^ y, 255));
         }},
        {"point after a picture", [=] { PIQ_draw_point(W - 1, H - 1, solid); }},
    };
}

PIQ_Image test_image()
{
    piq::SurfacePtr s = piq::make_rgba_surface(37, 29);
    // The alpha varies from pixel to pixel, so drawing the image blends in many proportions. The
    // largest colour values are 36 * 7 = 252 and 28 * 9 = 252, which fit a byte.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x)
            piq::row_of(s.get(), y)[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 9), 99,
                                                     static_cast<Uint8>((x * 31 + y * 17) % 256));
    // The surface moves into the new PIQ_Image_t; the tests end by passing the handle to
    // PIQ_free_image.
    return piq::handles::given(piq::handles::Kind::image, new PIQ_Image_t{std::move(s)});
}

TEST_F(Present, EveryChangedPixelIsShownByTheNextPresent)
{
    PIQ_Image image = test_image();
    // Without a box the "input boxes" step would draw nothing and fail the count of changed
    // pixels.
    PIQ_Input_box box = PIQ_create_input_box(10, 60, 80, 24, PIQ_rgba(255, 255, 255, 255), PIQ_rgba(255, 255, 0, 255),
                                             PIQ_rgba(0, 0, 90, 255), "Nom :");
    for (const Step& s : steps(image)) {
        SCOPED_TRACE(s.name);
        // Presented before the copy is taken, so the damage recorded afterwards belongs to this
        // step alone.
        PIQ_actualise_window();
        EXPECT_TRUE(piq::window::current().unshown.none());
        const std::vector<Uint32> before = buffer();
        s.run();
        const std::vector<Uint32> after = buffer();
        int changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (before[static_cast<std::size_t>(y * W + x)] != after[static_cast<std::size_t>(y * W + x)]) {
                    ++changed;
                    ASSERT_TRUE(to_be_shown(x, y)) << "pixel " << x << ", " << y << " changed and is not shown";
                }
        // A step that changed nothing would pass the check above without testing it.
        EXPECT_GT(changed, 0);
    }
    // Small changes are shown as small rectangles, not the whole window.
    PIQ_actualise_window();
    PIQ_draw_filled_rectangle(10, 10, 20, 20, PIQ_rgba(1, 2, 3, 255));
    PIQ_draw_text(60, 60, "x", PIQ_rgba(255, 255, 255, 255));
    EXPECT_FALSE(piq::window::current().unshown.all());
    PIQ_free_input_box(box);
    PIQ_free_image(image);
}

// After a save, any drawing followed by a load gives back the saved
// picture pixel for pixel, and the load marks what it restored.
TEST_F(Present, LoadingTheScreenRestoresWhatWasDrawnSinceTheSave)
{
    PIQ_Image image = test_image();
    PIQ_Input_box box = PIQ_create_input_box(10, 60, 80, 24, PIQ_rgba(255, 255, 255, 255), PIQ_rgba(255, 255, 0, 255),
                                             PIQ_rgba(0, 0, 90, 255), "Nom :");
    for (int y = 0; y < H; y += 3) PIQ_draw_line(0, y, W, H - y, PIQ_rgba(static_cast<int>(y * 2), 90, 200, 255));
    PIQ_save_screen();
    const std::vector<Uint32> saved = buffer();
    for (const Step& s : steps(image)) {
        SCOPED_TRACE(s.name);
        PIQ_actualise_window();
        s.run();
        PIQ_actualise_window();
        const std::vector<Uint32> drawn = buffer();
        PIQ_load_screen();
        const std::vector<Uint32> loaded = buffer();
        ASSERT_EQ(loaded, saved);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (drawn[static_cast<std::size_t>(y * W + x)] != saved[static_cast<std::size_t>(y * W + x)]) {
                    ASSERT_TRUE(to_be_shown(x, y)) << "pixel " << x << ", " << y << " restored and not shown";
                }
    }
    // Several drawings between two loads, and a load with nothing drawn.
    steps(image)[4].run();
    steps(image)[16].run();
    PIQ_load_screen();
    PIQ_load_screen();
    EXPECT_EQ(buffer(), saved);
    // A new save after more drawing is what the next load gives.
    steps(image)[8].run();
    PIQ_save_screen();
    const std::vector<Uint32> second = buffer();
    steps(image)[19].run();
    PIQ_load_screen();
    EXPECT_EQ(buffer(), second);
    // A save made while points are written in place: a point after it is
    // restored as well.
    const std::vector<Step> all = steps(image);
    all[all.size() - 2].run();
    PIQ_save_screen();
    const std::vector<Uint32> third = buffer();
    PIQ_draw_point(5, 5, PIQ_rgba(1, 2, 3, 255));
    PIQ_load_screen();
    EXPECT_EQ(buffer(), third);
    // The size changes: the load gives back the part that fits.
    PIQ_change_window_size(100, 90);
    PIQ_load_screen();
    SDL_Surface* s = SDL_GetVideoSurface();
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(piq::row_of(s, y)[x], third[static_cast<std::size_t>(y * W + x)]);
    PIQ_free_input_box(box);
    PIQ_free_image(image);
}

}  // namespace
