// Structure checks of the file formats that the loaders read, on the bytes
// of a whole file. They find what the decoders cannot be trusted with (a
// size that would ask for gigabytes, a file cut short that a decoder would
// half-decode, garbage that a decoder may misbehave on) before the bytes go
// to SDL_image, SDL_ttf or SDL_mixer. Each check gives the reason a file is
// refused, or "" when the decoder may have it.
//
// One source per format: png.cpp, jpeg.cpp, ogg.cpp, sfnt.cpp. Sound
// formats that the mixer is given (WAV, the Vorbis headers inside Ogg) get
// their checks here too.
#pragma once

#include <cstddef>
#include <span>
#include <string>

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
std::string check_png(Bytes file);
// The segments up to the first scan, the frame size, and an end-of-image
// marker after the scan (SDL_image decodes a truncated JPEG as a picture
// whose missing part is grey).
std::string check_jpeg(Bytes file);
// A PNG or a JPEG file, checked as such; anything else is refused.
std::string check_picture(Bytes file);

// ---- Fonts ------------------------------------------------------------------------

// A TrueType or OpenType font (or a collection of them) whose table
// directory and tables lie inside the file: FreeType may misbehave on
// garbage.
std::string check_sfnt(Bytes file);

// ---- Sounds and music -------------------------------------------------------------

bool is_ogg(Bytes file);
// For a file that begins like an Ogg stream: every page whole with its
// checksum right, every page inside a stream that it began, and every
// logical stream reaching its last page (SDL_mixer would play a file cut
// short or damaged in its middle in part). Any other file gives "".
std::string check_ogg(Bytes file);

}  // namespace piq::formats
