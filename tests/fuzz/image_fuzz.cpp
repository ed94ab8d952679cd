// libFuzzer target for the image loader and what works on loaded images.
//
// Input: the bytes of a picture file (PNG, JPEG or anything else). They are
// written to a file and loaded with PIQ_load_image, as a program would. A
// picture that loads is then read pixel by pixel at its corners and outside
// them, cut with PIQ_copy_partial_image and resized with
// PIQ_resize_image_with_proportions, with rectangles and sizes drawn from a
// hash of the input, and the answers are checked against the picture's size.
// A refusal must leave a reason that names the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "fuzz_check.hpp"
#include "piq.h"

namespace {

std::string directory;
std::string picture_path;

void clean_up()
{
    unlink(picture_path.c_str());
    rmdir(directory.c_str());
}

// A small deterministic stream of numbers from the input, for the
// rectangles and sizes asked for.
struct Numbers {
    uint64_t state;
    explicit Numbers(const uint8_t* data, size_t size) : state(1469598103934665603ull)
    {
        for (size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 1099511628211ull;
    }
    int next(int lower, int upper)  // from lower to upper included
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(upper) - lower) + 1;
        return static_cast<int>(lower + static_cast<int64_t>((state >> 33) % span));
    }
};

void check_pixels(PIQ_Image image, int w, int h)
{
    const int xs[] = {0, w - 1, w / 2, -1, w, 0, w - 1};
    const int ys[] = {0, h - 1, h / 2, 0, 0, -1, h};
    for (int i = 0; i < 7; ++i) {
        int r = -7, g = -7, b = -7, a = -7;
        const bool inside = xs[i] >= 0 && ys[i] >= 0 && xs[i] < w && ys[i] < h;
        const int result = PIQ_get_pixel_on_image(image, xs[i], ys[i], &r, &g, &b, &a);
        if (inside) {
            CHECK(result == 0);
            for (int c : {r, g, b, a}) CHECK(c >= 0 && c <= 255);
        } else {
            CHECK(result == -1);
            CHECK(r == -7 && g == -7 && b == -7 && a == -7);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/piq_image_fuzz_XXXXXX";
    CHECK(mkdtemp(pattern.data()) != nullptr);
    directory = pattern;
    picture_path = directory + "/picture.img";
    std::atexit(clean_up);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    write_file(picture_path, data, size);
    PIQ_Image image = PIQ_load_image(picture_path.c_str());
    if (!image) {
        CHECK(std::strstr(PIQ_get_last_error(), "picture.img") != nullptr);
        return 0;
    }
    int w = -1, h = -1;
    PIQ_get_image_size(image, &w, &h);
    CHECK(w >= 1 && h >= 1 && w <= 16384 && h <= 16384);
    check_pixels(image, w, h);

    Numbers numbers(data, size);
    for (int i = 0; i < 3; ++i) {
        const int x = numbers.next(-w, w), y = numbers.next(-h, h);
        const int cw = numbers.next(-1, w + 1), ch = numbers.next(-1, h + 1);
        PIQ_Image part = PIQ_copy_partial_image(image, x, y, cw, ch);
        // The part is the rectangle's intersection with the picture.
        const long long x0 = std::max(x, 0), y0 = std::max(y, 0);
        const long long x1 = std::min<long long>(static_cast<long long>(x) + cw, w);
        const long long y1 = std::min<long long>(static_cast<long long>(y) + ch, h);
        if (cw <= 0 || ch <= 0 || x1 <= x0 || y1 <= y0) {
            CHECK(part == nullptr);
            continue;
        }
        CHECK(part != nullptr);
        int pw = 0, ph = 0;
        PIQ_get_image_size(part, &pw, &ph);
        CHECK(pw == x1 - x0 && ph == y1 - y0);
        int r1, g1, b1, a1, r2, g2, b2, a2;
        CHECK(PIQ_get_pixel_on_image(part, 0, 0, &r1, &g1, &b1, &a1) == 0);
        CHECK(PIQ_get_pixel_on_image(image, static_cast<int>(x0), static_cast<int>(y0), &r2, &g2, &b2, &a2) == 0);
        CHECK(r1 == r2 && g1 == g2 && b1 == b2 && a1 == a2);
        check_pixels(part, pw, ph);
        PIQ_free_image(part);
    }

    // Resized within a small bound so that a run stays quick; one side may be
    // left free (negative).
    const int tw = numbers.next(-1, 48), th = numbers.next(-1, 48);
    PIQ_resize_image_with_proportions(image, tw, th);
    int rw = 0, rh = 0;
    PIQ_get_image_size(image, &rw, &rh);
    CHECK(rw >= 1 && rh >= 1);
    if ((tw < 0 && th < 0) || tw == 0 || th == 0) {
        CHECK(rw == w && rh == h);
    } else {
        // Within the bounds asked for, one of them reached; or, when the
        // free side would pass the largest side a picture may have (a 9 x
        // 10765 picture made 47 wide), refused with the picture as it was.
        // The free side, rounded to the nearest pixel.
        auto scaled = [](long long side, long long bound, long long other) {
            return (side * bound * 2 + other) / (2 * other);
        };
        const bool too_tall = th < 0 && scaled(h, tw, w) > 16384;
        const bool too_wide = tw < 0 && scaled(w, th, h) > 16384;
        if (too_tall || too_wide) {
            CHECK(rw == w && rh == h);
        } else {
            if (tw > 0) CHECK(rw <= tw);
            if (th > 0) CHECK(rh <= th);
            CHECK(rw == tw || rh == th);
        }
    }
    check_pixels(image, rw, rh);
    PIQ_free_image(image);
    return 0;
}
