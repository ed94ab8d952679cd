// Structure checks of the file formats that the loaders read, on the bytes
// of a whole file. They find what the decoders cannot be trusted with (a
// size that would ask for gigabytes, a file cut short that a decoder would
// half-decode, garbage that a decoder may misbehave on) before the bytes go
// to SDL_image, SDL_ttf or SDL_mixer. Each check gives the reason a file is
// refused, or no reason when the decoder may have it.
//
// One source per format: png.cpp, jpeg.cpp, sfnt.cpp, wav.cpp, ogg.cpp
// (the pages) and vorbis.cpp (the headers of the streams).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pure/reason.hpp"

namespace piq::formats {

using Bytes = std::span<const unsigned char>;

// ---- Pictures -----------------------------------------------------------------

// Larger pictures are refused: a header that claims more is a damaged or
// hostile file, and decoding it would ask for gigabytes.
constexpr long long max_picture_side = 16384;
constexpr long long max_picture_pixels = 32LL * 1024 * 1024;
bool acceptable_picture_size(long long width, long long height);

bool is_png(Bytes file);
bool is_jpeg(Bytes file);
// The signature, the size the header announces, and that the file is whole
// (every chunk inside it, up to IEND).
Reason check_png(Bytes file);
// The segments up to the first scan, the frame size, and an end-of-image
// marker after the scan (SDL_image decodes a truncated JPEG as a picture
// whose missing part is grey).
Reason check_jpeg(Bytes file);
// A PNG or a JPEG file, checked as such; anything else is refused.
Reason check_picture(Bytes file);

// ---- Fonts ------------------------------------------------------------------------

// A TrueType or OpenType font (or a collection of them) whose table
// directory and tables lie inside the file: FreeType may misbehave on
// garbage.
Reason check_sfnt(Bytes file);

// ---- Sounds and music -------------------------------------------------------------

// A sound or music file passes these before any of its bytes reach
// SDL_mixer. SDL, SDL_mixer and libvorbis trust much of what a file says
// (a sample rate far from the device's overflows SDL 1.2's table of
// conversion steps, a zero dimension or block size is divided by), so the
// library reads the headers itself and lets through only what it checked.
//
// Read: WAV (RIFF) with 8- or 16-bit PCM samples, and Ogg Vorbis. Every
// other format the mixer knows (AIFF, VOC, MOD, MIDI, MP3, FLAC, ADPCM and
// floating-point WAV, ...) is refused.

struct AudioCheck {
    // Why the bytes must not go to the mixer; none when they may.
    Reason reason;
    // When they may: at most how many bytes of 16-bit samples the file
    // decodes to at its own rate and channels (what SDL_mixer allocates
    // for a sound decoded whole).
    std::uint64_t decoded_bytes = 0;
};

// The limits of what is read: 1 to 8 channels, 8 to 192 kHz.
constexpr int audio_min_channels = 1;
constexpr int audio_max_channels = 8;
constexpr long audio_min_rate = 8000;
constexpr long audio_max_rate = 192000;

// A WAV file: the RIFF chunks up to the samples, a `fmt ` chunk of PCM
// with 8 or 16 bits a sample, 1 to 8 channels and a rate of 8 to 192 kHz,
// block align and byte rate that agree with them, and a data chunk of at
// least one frame inside the file. Only `LIST` and `fact` chunks may come
// before `fmt ` (what every reader skips), and the chunks before the data
// have even sizes, so that readers that do and do not pad chunks see the
// same ones.
AudioCheck check_wav(Bytes file);

// The channels of a WAV file that check_wav accepted.
unsigned wav_channels(Bytes checked_file);

// A WAV file that check_wav accepted, made stereo: a mono file's channel
// given to both sides, a file of more channels keeping its first two (the
// front left and right, as the classic SDL 1.2 converts them). Rate and
// sample size stay; only the fmt and data chunks are kept.
std::vector<unsigned char> wav_in_stereo(Bytes checked_file);

// An Ogg Vorbis file: every page whole with its checksum right, one
// logical stream at a time (one after another is read), each ending on its
// last page, each a Vorbis stream whose three headers are read in full:
// the identification (channels and rate as for WAV, block sizes 64 to
// 8192), the comments, and the setup (codebooks, floors, residues,
// mappings and modes), with every count, index and size a decoder divides
// by or indexes with checked. Positions in the stream (granules) only grow
// and stay within what its packets can hold.
bool is_ogg(Bytes file);
AudioCheck check_ogg(Bytes file);

// Either of the two, by the file's first bytes; any other file is refused.
AudioCheck check_sound(Bytes file);

// What check_ogg reads of a stream's identification header, for its pages.
struct VorbisStream {
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t blocksize_1 = 0;
};
// The three headers of a Vorbis stream (identification, comments, setup):
// the reason they must not reach the decoder, or none (and the stream
// described).
Reason check_vorbis_headers(const std::vector<std::vector<unsigned char>>& headers, VorbisStream& stream);

}  // namespace piq::formats
