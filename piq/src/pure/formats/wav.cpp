// WAV: the RIFF chunks up to the samples and the format of the samples.
#include <cstring>
#include <string>
#include <vector>

#include "bytes.hpp"
#include "formats.hpp"

namespace piq::formats {

namespace {

// Validates WAV bytes and rewrites an accepted file as two-channel PCM behind a 44-byte header.
// check_sound picks a checker by the leading bytes; check_wav walks the RIFF chunks once and
// returns either a reason for refusal or a size. wav_channels and wav_in_stereo walk the chunks
// again through layout_of, which repeats none of those tests, so check_wav has to accept the bytes
// first. Nothing is kept between calls.
unsigned le16(const unsigned char* p) { return p[0] | p[1] << 8; }

// Four bytes must be readable at p. Case and spaces count, so "fmt " needs its trailing space.
bool is(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// The name of an encoding that is refused, for the reason.
std::string encoding_name(unsigned tag)
{
    switch (tag) {
    case 0x0002: return "MS ADPCM";
    case 0x0003: return "floating point";
    case 0x0006: return "A-law";
    case 0x0007: return "mu-law";
    case 0x0011: return "IMA ADPCM";
    case 0x0055: return "MPEG layer 3";
    case 0xFFFE: return "extensible";
    default: return "number " + std::to_string(tag);
    }
}

// The size is 0 with every refusal; an accepted file gets an empty reason instead.
AudioCheck refused(std::string why) { return {"damaged or unsupported WAV file (" + std::move(why) + ")", 0}; }

}  // namespace

AudioCheck check_wav(Bytes bytes)
{
    const std::size_t size = bytes.size();
    const unsigned char* const p = bytes.data();
    if (size < 12 || !is(p, "RIFF") || !is(p + 8, "WAVE")) return refused("no RIFF WAVE header");
    // Summed in 64 bits, since a stored length near 2^32 would wrap to a small end in 32.
    const std::uint64_t riff_end = 8 + std::uint64_t{le32(p + 4)};
    if (riff_end > size) return refused("the RIFF chunk goes past the end of the file");
    if (riff_end < 12) return refused("a RIFF chunk too short for its own header");

    // Turns true only after the fmt chunk passes every test, so the data branch can divide by bits
    // / 8, which is then 1 or 2.
    bool have_format = false;
    unsigned channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    for (;;) {
        // at never passes riff_end: it starts at 12, and each chunk is checked to fit before it is
        // skipped. The unsigned subtraction therefore cannot wrap.
        if (riff_end - at < 8) return refused(have_format ? "no data chunk" : "no fmt chunk");
        const unsigned char* const chunk = p + at;
        const std::uint32_t length = le32(chunk + 4);
        if (length > riff_end - at - 8) return refused("a chunk goes past the end of the RIFF chunk");
        const unsigned char* const body = chunk + 8;
        if (is(chunk, "data")) {
            if (!have_format) return refused("the data comes before the fmt chunk");
            const std::uint32_t frame = channels * (bits / 8);
            if (length < frame) return refused("no samples");
            // Counts two bytes a sample whatever the stored width: 1000 bytes of 8-bit samples
            // give 2000, 1000 bytes of 16-bit samples give 1000.
            return {{}, std::uint64_t{length} / (bits / 8) * 2};
        }
        // RIFF pads odd chunks to an even offset; refusing them lets both walks step by 8 + length
        // alone. The data chunk may be odd, as it has returned by now.
        if (length % 2 != 0) return refused("a chunk of odd size before the data");
        if (is(chunk, "fmt ")) {
            if (have_format) return refused("two fmt chunks");
            // A longer fmt chunk passes, its extra bytes unread.
            if (length < 16) return refused("fmt chunk of " + std::to_string(length) + " bytes");
            const unsigned tag = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            const std::uint32_t byte_rate = le32(body + 8);
            const unsigned block_align = le16(body + 12);
            bits = le16(body + 14);
            if (tag != 1) return refused("encoding " + encoding_name(tag) + "; only PCM is read");
            if (bits != 8 && bits != 16) return refused(std::to_string(bits) + " bits a sample; 8 or 16 are read");
            if (channels < static_cast<unsigned>(audio_min_channels) ||
                channels > static_cast<unsigned>(audio_max_channels))
                return refused(std::to_string(channels) + " channels; 1 to 8 are read");
            if (rate < audio_min_rate || rate > audio_max_rate)
                return refused("a rate of " + std::to_string(rate) + " Hz; 8000 to 192000 are read");
            // Stereo at 16 bits needs 2 * 16 / 8 = 4.
            if (block_align != channels * bits / 8)
                return refused("block align " + std::to_string(block_align) + " for " + std::to_string(channels) +
                               " channels of " + std::to_string(bits) + " bits");
            if (byte_rate != rate * block_align)
                return refused("byte rate " + std::to_string(byte_rate) + " for " + std::to_string(rate) +
                               " frames of " + std::to_string(block_align) + " bytes a second");
            have_format = true;
        } else if (!have_format && !is(chunk, "LIST") && !is(chunk, "fact")) {
            // Once the format is known, chunks of other kinds are skipped unread.
            return refused("a chunk other than LIST or fact before the fmt chunk");
        }
        at += 8 + std::size_t{length};
    }
}

namespace {

// Where the fmt chunk's body and the data chunk of a checked file are.
struct WavLayout {
    const unsigned char* format = nullptr;
    const unsigned char* data = nullptr;
    std::uint32_t data_length = 0;
};

// Lengths are followed without comparing them to the buffer, which only holds for a file check_wav
// accepted. The pointers refer to the file's own bytes and own nothing.
WavLayout layout_of(Bytes bytes)
{
    WavLayout l;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* const chunk = bytes.data() + at;
        const std::uint32_t length = le32(chunk + 4);
        if (is(chunk, "fmt ")) l.format = chunk + 8;
        if (is(chunk, "data")) {
            l.data = chunk + 8;
            l.data_length = length;
            break;
        }
        at += 8 + std::size_t{length};
    }
    return l;
}

void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half first, so 0x12345678 is written as 78 56 34 12 on a host of either byte order.
void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put_id(std::vector<unsigned char>& out, const char* id)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

}  // namespace

unsigned wav_channels(Bytes checked_file)
{
    const WavLayout l = layout_of(checked_file);
    return l.format ? le16(l.format + 2) : 0;
}

// Keeps the rate and sample width and changes only the channel count.
std::vector<unsigned char> wav_in_stereo(Bytes checked_file)
{
    const WavLayout l = layout_of(checked_file);
    const unsigned channels = le16(l.format + 2);
    const std::uint32_t rate = le32(l.format + 4);
    const unsigned bits = le16(l.format + 14);
    const unsigned sample = bits / 8;
    // The division drops an incomplete last frame: 1001 bytes of 16-bit mono make 500 frames,
    // hence 2000 bytes of output.
    const std::size_t frames = l.data_length / (channels * sample);
    const auto data_length = static_cast<std::uint32_t>(frames * 2 * sample);

    std::vector<unsigned char> out;
    out.reserve(44 + data_length);
    put_id(out, "RIFF");
    // What follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then the
    // samples.
    put32(out, 36 + data_length);
    put_id(out, "WAVE");
    put_id(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);
    put32(out, rate);
    put32(out, rate * 2 * sample);
    put16(out, 2 * sample);
    put16(out, bits);
    put_id(out, "data");
    put32(out, data_length);
    for (std::size_t f = 0; f < frames; ++f) {
        const unsigned char* const frame = l.data + f * channels * sample;
        // Mono is doubled by reading the same sample twice; beyond two channels, the third and
        // later ones are dropped.
        const unsigned char* const right = channels == 1 ? frame : frame + sample;
        for (unsigned b = 0; b < sample; ++b) out.push_back(frame[b]);
        for (unsigned b = 0; b < sample; ++b) out.push_back(right[b]);
    }
    return out;
}

}  // namespace piq::formats

namespace piq::formats {

// A RIFF file that is not WAVE still goes to check_wav, so its refusal names the header.
AudioCheck check_sound(Bytes bytes)
{
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return check_wav(bytes);
    if (is_ogg(bytes)) return check_ogg(bytes);
    return {"neither a WAV nor an Ogg Vorbis file", 0};
}

}  // namespace piq::formats
