// The checks a sound or music file passes before any of its bytes reach
// SDL_mixer. SDL, SDL_mixer and libvorbis trust much of what a file says
// (a sample rate far from the device's overflows SDL 1.2's table of
// conversion steps, a zero dimension or block size is divided by), so the
// library reads the headers itself and lets through only what it checked.
//
// Read: WAV (RIFF) with 8- or 16-bit PCM samples, and Ogg Vorbis. Every
// other format the mixer knows (AIFF, VOC, MOD, MIDI, MP3, FLAC, ADPCM and
// floating-point WAV, ...) is refused.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace piq {

struct AudioCheck {
    // Why the bytes must not go to the mixer; empty when they may.
    std::string reason;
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
AudioCheck check_wav(std::span<const unsigned char> bytes);

// An Ogg Vorbis file: every page whole with its checksum right, one
// logical stream at a time (one after another is read), each ending on its
// last page, each a Vorbis stream whose three headers are read in full:
// the identification (channels and rate as for WAV, block sizes 64 to
// 8192), the comments, and the setup (codebooks, floors, residues,
// mappings and modes), with every count, index and size a decoder divides
// by or indexes with checked. Positions in the stream (granules) only grow
// and stay within what its packets can hold.
AudioCheck check_ogg_vorbis(std::span<const unsigned char> bytes);

// Either of the two, by the file's first bytes; any other file is refused.
AudioCheck check_audio(std::span<const unsigned char> bytes);

}  // namespace piq
