// A window under SDL's dummy video driver, and pixel access to its back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "piq.h"
#include <SDL/SDL.h>

class WindowTest : public ::testing::Test {
protected:
    static constexpr int width = 64, height = 48;

    void SetUp() override { PIQ_create_window("test", "test", width, height); }
    void TearDown() override { PIQ_free_window(); }

    // The back buffer's pixel as 0xRRGGBB.
    static uint32_t rgb(int x, int y)
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }

    // Number of pixels of the back buffer that are not black.
    static int inked(int x0 = 0, int y0 = 0, int x1 = width, int y1 = height)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += rgb(x, y) != 0;
        return n;
    }

    // Bounding box of the pixels that are not black; false when none.
    static bool ink_box(int* x0, int* y0, int* x1, int* y1)
    {
        *x0 = width;
        *y0 = height;
        *x1 = -1;
        *y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (rgb(x, y) != 0) {
                    if (x < *x0) *x0 = x;
                    if (y < *y0) *y0 = y;
                    if (x > *x1) *x1 = x;
                    if (y > *y1) *y1 = y;
                }
        return *x1 >= 0;
    }
};
