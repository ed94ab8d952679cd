// Sound files for the tests: mono 16-bit PCM WAV files made in memory.
#pragma once

#include <cstdint>
#include <string>

namespace wav_files {

// The bytes of a mono 16-bit WAV file at `rate` samples a second:
// `tone` samples of a square wave of the given amplitude that changes sign
// every `half_period` samples (starting negative), then `silence` samples
// of silence.
inline std::string square_wave(int rate, int tone, int silence, std::int16_t amplitude, int half_period)
{
    std::string data;
    for (int i = 0; i < tone + silence; ++i) {
        std::int16_t v = 0;
        if (i < tone) v = (i / half_period) % 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
        data.push_back(static_cast<char>(v & 0xFF));
        data.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    auto u32 = [](std::uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const auto r = static_cast<std::uint32_t>(rate);
    const auto size = static_cast<std::uint32_t>(data.size());
    return "RIFF" + u32(36 + size) + "WAVE" + "fmt " + u32(16) + u16(1) /* PCM */ + u16(1) /* mono */ + u32(r) +
           u32(r * 2) + u16(2) + u16(16) + "data" + u32(size) + data;
}

}  // namespace wav_files
