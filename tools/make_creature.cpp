// Draws the sprite sheet of the walking creature: four 79 x 79 poses side by
// side (at x = 0, 80, 160, 240) on a transparent background, written as a
// 320 x 79 RGBA PNG. The creature is a round green bird-like walker facing
// right; its two legs swing through a walk cycle and its body bobs with
// each step. Edges are smoothed by sampling each pixel 4 x 4 times.
//
// Usage: make_creature OUTPUT.png
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int pose_size = 79;
constexpr int sheet_width = 320;
constexpr int sheet_height = 79;
constexpr double pi = 3.14159265358979323846;

struct Color {
    double r, g, b;
};

const Color outline{0.12, 0.16, 0.10};
const Color body_near{0.36, 0.72, 0.30};
const Color belly{0.80, 0.90, 0.55};
const Color beak{0.95, 0.62, 0.15};
const Color white{1.0, 1.0, 1.0};

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// One leg: hip, knee, foot; the thigh and shin angles from the vertical.
struct Leg {
    double thigh, shin;
};

struct Pose {
    Leg near, far;
    double bob;  // the body's height change, pixels (negative: up)
};

// A walk cycle: legs apart, passing (near leg lifted), legs apart the other
// way, passing (far leg lifted).
const std::array<Pose, 4> poses = {{
    {{28, 10}, {-26, -8}, 1.0},
    {{-2, 38}, {6, 2}, -2.0},
    {{-26, -8}, {28, 10}, 1.0},
    {{6, 2}, {-2, 38}, -2.0},
}};

// The colour and coverage of one sample point of a pose (alpha 0: empty).
bool sample(const Pose& pose, double x, double y, Color* color)
{
    const double cx = 38, cy = 32 + pose.bob;   // body centre
    const double hip_x = cx + 2, hip_y = cy + 14;
    const double thigh = 13, shin = 13, leg_radius = 2.6;
    auto leg_distance = [&](const Leg& leg, double offset) {
        const double a1 = leg.thigh * pi / 180, a2 = (leg.thigh - leg.shin) * pi / 180;
        const double hx = hip_x + offset, hy = hip_y;
        const double kx = hx + thigh * std::sin(a1), ky = hy + thigh * std::cos(a1);
        const double fx = kx + shin * std::sin(a2), fy = ky + shin * std::cos(a2);
        double d = std::min(distance_to_segment(x, y, hx, hy, kx, ky), distance_to_segment(x, y, kx, ky, fx, fy));
        // The foot: a short toe pointing forwards.
        d = std::min(d + 0.0, distance_to_segment(x, y, fx, fy, fx + 6, fy) + 0.6);
        return d - leg_radius;
    };
    // Drawn from front to back: the first shape that covers the point wins;
    // each shape has a dark rim 1.4 pixels wide.
    const double rim = 1.4;
    // Eye.
    const double head_x = cx + 14, head_y = cy - 16;
    const double eye = std::hypot(x - (head_x + 4), y - (head_y - 2));
    if (eye < 1.8) { *color = outline; return true; }
    if (eye < 4.2) { *color = white; return true; }
    // Beak: a triangle pointing right.
    {
        const double bx = head_x + 10, by = head_y + 2;
        if (x >= bx - 1 && x <= bx + 9) {
            const double half = 4.0 * (1.0 - (x - (bx - 1)) / 10.0);
            if (std::fabs(y - by) <= half) { *color = beak; return true; }
            if (std::fabs(y - by) <= half + rim) { *color = outline; return true; }
        }
    }
    // Near leg.
    const double near = leg_distance(pose.near, 2);
    if (near < 0) { *color = beak; return true; }
    if (near < rim) { *color = outline; return true; }
    // Head.
    const double head = std::hypot(x - head_x, y - head_y) - 11;
    if (head < 0) { *color = body_near; return true; }
    if (head < rim) { *color = outline; return true; }
    // Wing: an ellipse on the body's side.
    const double wing = std::hypot((x - (cx - 4)) / 13.0, (y - (cy + 1)) / 8.0) - 1.0;
    if (wing < 0 && wing > -0.14) { *color = outline; return true; }
    // Body, with a light belly.
    const double body = std::hypot((x - cx) / 20.0, (y - cy) / 17.0) - 1.0;
    if (body < 0) {
        const double belly_shape = std::hypot((x - (cx + 6)) / 12.0, (y - (cy + 8)) / 9.0) - 1.0;
        *color = belly_shape < 0 && wing >= 0 ? belly : body_near;
        return true;
    }
    if (body < rim / 17.0) { *color = outline; return true; }
    // Tail: a little wedge behind.
    if (distance_to_segment(x, y, cx - 19, cy - 4, cx - 29, cy - 12) < 3.0) { *color = body_near; return true; }
    if (distance_to_segment(x, y, cx - 19, cy - 4, cx - 29, cy - 12) < 3.0 + rim) { *color = outline; return true; }
    // Far leg, in shade.
    const double far = leg_distance(pose.far, -3);
    if (far < 0) { *color = {0.75, 0.48, 0.12}; return true; }
    if (far < rim) { *color = outline; return true; }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(sheet_width * sheet_height * 4), 0);
    constexpr int samples = 4;
    for (int p = 0; p < 4; ++p) {
        for (int y = 0; y < pose_size; ++y) {
            for (int x = 0; x < pose_size; ++x) {
                double r = 0, g = 0, b = 0;
                int covered = 0;
                for (int sy = 0; sy < samples; ++sy) {
                    for (int sx = 0; sx < samples; ++sx) {
                        Color c;
                        if (sample(poses[static_cast<std::size_t>(p)], x + (sx + 0.5) / samples,
                                   y + (sy + 0.5) / samples, &c)) {
                            r += c.r, g += c.g, b += c.b;
                            ++covered;
                        }
                    }
                }
                if (!covered) continue;
                uint8_t* px = &rgba[static_cast<std::size_t>((y * sheet_width + p * 80 + x) * 4)];
                // Straight (not premultiplied) alpha: the colour of what is covered.
                px[0] = static_cast<uint8_t>(std::lround(255 * r / covered));
                px[1] = static_cast<uint8_t>(std::lround(255 * g / covered));
                px[2] = static_cast<uint8_t>(std::lround(255 * b / covered));
                px[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (samples * samples)));
            }
        }
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return 1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, sheet_width, sheet_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < sheet_height; ++y)
        png_write_row(png, &rgba[static_cast<std::size_t>(y * sheet_width * 4)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 ? 0 : 1;
}
