// Sound files for the tests: WAV files made in memory, of any format
// fields and chunks, and mono 16-bit PCM ones of a square wave.
#pragma once

#include <cstdint>
#include <string>

namespace wav_files {

// The bytes of a mono 16-bit WAV file at `rate` samples a second:
// `tone` samples of a square wave of the given amplitude that changes sign
// every `half_period` samples (starting negative), then `silence` samples
// of silence.
inline std::string le32(std::uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

inline std::string le16(std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A chunk: its name, its size and its bytes (no padding).
inline std::string chunk(const std::string& id, const std::string& body)
{
    return id + le32(static_cast<std::uint32_t>(body.size())) + body;
}

// The fields of a `fmt ` chunk; the defaults are 16-bit stereo PCM at
// 44.1 kHz, and block align and byte rate follow the others unless given.
struct Format {
    std::uint16_t tag = 1, channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    int block_align = -1;
    std::int64_t byte_rate = -1;
    std::string extra;  // after the 16 bytes

    std::string chunk() const
    {
        const auto align = static_cast<std::uint16_t>(block_align >= 0 ? block_align : channels * bits / 8);
        const auto bytes = static_cast<std::uint32_t>(byte_rate >= 0 ? byte_rate : std::int64_t{rate} * align);
        return wav_files::chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(bytes) + le16(align) +
                                            le16(bits) + extra);
    }
};

// A RIFF WAVE file of the chunks given.
inline std::string riff(const std::string& chunks) { return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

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
