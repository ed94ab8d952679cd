// What SDL's disk writer recorded of a program's sound: raw 16-bit stereo
// samples at 44.1 kHz, written in real time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace recording {

constexpr std::size_t bytes_per_second = 44100 * 4;

inline std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::size_t at_second(double seconds)
{
    return static_cast<std::size_t>(seconds * 44100) * 4;
}

// The largest sample magnitude in [from, to) bytes.
inline int peak(const std::string& raw, std::size_t from = 0, std::size_t to = std::string::npos)
{
    to = std::min(to, raw.size());
    int highest = 0;
    for (std::size_t i = from & ~std::size_t{1}; i + 2 <= to; i += 2) {
        int16_t v;
        std::memcpy(&v, raw.data() + i, 2);
        highest = std::max(highest, std::abs(static_cast<int>(v)));
    }
    return highest;
}

// How many separate sounds [from, to) holds: runs of 10 ms windows louder
// than `loud`, apart by at least one window quieter than `quiet`.
inline int count_sounds(const std::string& raw, int loud, int quiet, std::size_t from = 0,
                        std::size_t to = std::string::npos)
{
    const std::size_t window = 441 * 4;
    to = std::min(to, raw.size());
    int count = 0;
    bool in_sound = false;
    for (std::size_t at = from & ~std::size_t{3}; at + window <= to; at += window) {
        const int p = peak(raw, at, at + window);
        if (p > loud && !in_sound) ++count;
        if (p > loud) in_sound = true;
        if (p < quiet) in_sound = false;
    }
    return count;
}

}  // namespace recording
