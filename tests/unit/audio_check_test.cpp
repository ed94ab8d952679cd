// The checks of sound and music files before the mixer reads them: real
// files made by sox and by the project's sound maker pass with the exact
// size they decode to, and damaged headers are refused with their reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pure/formats/formats.hpp"
#include "ogg_files.hpp"
#include "wav_files.hpp"

namespace fs = std::filesystem;
using ogg_files::Vorbis;
using wav_files::chunk;
using wav_files::Format;
using wav_files::riff;

namespace {

// A path that cannot be opened gives an empty string and no error, so the callers check the size
// where an unreadable sample would otherwise show up as a confusing refusal. Binary mode keeps the
// bytes exact on platforms that translate line ends.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the checker a view into the string's own bytes, nulls included. The string has to live
// until the call returns, which the reference parameter ensures even for a temporary.
piq::formats::AudioCheck check(const std::string& bytes)
{
    return piq::formats::check_sound({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

// An empty result means the file was accepted. Tests that use only this helper compare the wording
// of the refusal, not the decoded size.
std::string reason(const std::string& bytes) { return check(bytes).reason.text(); }

// The frames of a sample sox made of 0.3 s at that rate (rounded).
std::uint64_t frames_of(std::uint64_t rate) { return (rate * 3 + 5) / 10; }

TEST(AudioCheck, SoxSamplesPassWithTheSizeTheyDecodeTo)
{
    struct Case {
        const char* name;
        std::uint64_t rate, channels;
    };
    // The first two numbers in each name repeat the rate and channels beside it. The test takes
    // them from the table and does not parse the name, so a new sample needs both kept in step.
    const Case cases[] = {
        {"8000_1_-1.ogg", 8000, 1},   {"11025_3_1.ogg", 11025, 3},   {"22050_2_0.ogg", 22050, 2},
        {"44100_2_4.ogg", 44100, 2},  {"44100_6_2.ogg", 44100, 6},   {"44100_8_3.ogg", 44100, 8},
        {"48000_1_10.ogg", 48000, 1}, {"96000_2_3.ogg", 96000, 2},   {"192000_2_5.ogg", 192000, 2},
        {"8000_1_8.wav", 8000, 1},    {"22050_2_8.wav", 22050, 2},   {"44100_1_16.wav", 44100, 1},
        {"44100_2_16.wav", 44100, 2}, {"192000_2_16.wav", 192000, 2},
    };
    for (const Case& c : cases) {
        const std::string bytes = read_file(fs::path(PIQ_AUDIO_SAMPLES) / c.name);
        // A sample that cannot be read ends the whole test here. Without this, the empty string
        // would go on to the checker and look like a refused format.
        ASSERT_FALSE(bytes.empty()) << c.name;
        const piq::formats::AudioCheck result = check(bytes);
        EXPECT_EQ(result.reason.text(), "") << c.name;
        // The size counts two bytes a sample for every case, the .wav samples named _8 included.
        // For 11025_3_1.ogg, 0.3 s is 3307.5 frames; frames_of gives (33075 + 5) / 10 = 3308, and
        // 3308 * 3 channels * 2 bytes = 19848.
        EXPECT_EQ(result.decoded_bytes, frames_of(c.rate) * c.channels * 2) << c.name;
    }
}

TEST(AudioCheck, TheProgramsSoundsPassAsWavAndAsOgg)
{
    // Each sound exists twice under one name, as a generated WAV and as the Ogg file in the run
    // directory. The WAV gives the reference size, and the Ogg file has to decode to exactly as
    // many bytes.
    for (const char* name : {"walk", "gallop", "fugue"}) {
        const std::string wav = read_file(fs::path(PIQ_GENERATED_SOUNDS) / (std::string(name) + ".wav"));
        const std::string ogg = read_file(fs::path(PIQ_RUN_DIR) / "data/musics" / (std::string(name) + ".ogg"));
        // Guards the subtraction of 44 below: the sizes are unsigned, so a shorter or unreadable
        // file would wrap round to a huge number. It also asks for at least one byte after the
        // headers.
        ASSERT_GT(wav.size(), 44u) << name;
        const piq::formats::AudioCheck from_wav = check(wav), from_ogg = check(ogg);
        EXPECT_EQ(from_wav.reason.text(), "") << name;
        // The Ogg file has no size check of its own; if it could not be read, the empty string
        // would be refused and fail here.
        EXPECT_EQ(from_ogg.reason.text(), "") << name;
        // 16-bit samples: the data chunk is what both decode to.
        EXPECT_EQ(from_wav.decoded_bytes, wav.size() - 44) << name;
        // Equality to the byte means the encoded sound has neither lost nor gained a frame against
        // the WAV file.
        EXPECT_EQ(from_ogg.decoded_bytes, from_wav.decoded_bytes) << name;
    }
}

// Each case starts from a valid stereo file of 16 bits at 44100 Hz and damages one thing. The
// exact reason is compared, so a file refused for some other cause still fails the test.
TEST(AudioCheck, WavHeadersAreCheckedFieldByField)
{
    // 400 bytes make whole frames for the formats that pass: 100 frames of 4 bytes, 50 of 8 or 200
    // of 2. Those cases therefore do not depend on how a partial frame is treated.
    const std::string frames(400, '\x11');
    const std::string data = chunk("data", frames);
    // Joins a format chunk to the shared data chunk. Cases that test the order, number or size of
    // chunks call riff directly instead.
    auto with = [&](const Format& f) { return riff(f.chunk() + data); };
    // Applies a change to a fresh default Format, so no case sees another's edits. Changing only
    // channels and rate to 192 kHz mono still passes, although a wrong block align or byte rate is
    // refused: Format works those two out unless a case sets them.
    auto format = [](auto change) {
        Format f;
        change(f);
        return f;
    };
    // Skips the 8 bytes of chunk id and size, keeps 14 of the 16 body bytes and wraps them again.
    // The chunk's size field thus honestly says 14, and the refusal is about the short format and
    // not about a chunk running over.
    std::string fmt14 = chunk("fmt ", Format{}.chunk().substr(8, 14));
    // The data chunk claims 1000 bytes but only 400 follow. riff still writes the true outer size,
    // so it is the inner chunk that runs past its container.
    std::string long_data = riff(Format{}.chunk() + "data" + wav_files::le32(1000) + frames);
    std::string long_riff = with(Format{});
    // Byte 4 is the lowest byte of the little-endian RIFF size. The size here is 4 + 24 + 408 =
    // 436, or 0x1B4, so adding one gives 437 without a carry; a data length that made this byte
    // 0xFF would need one.
    long_riff[4] = static_cast<char>(long_riff[4] + 1);
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // "" when it passes
    };
    // Several cases also pin the order of the checks. An ADPCM file with block align 0 is refused
    // for its encoding, and a file cut at 30 bytes for its RIFF size, before its broken fmt chunk
    // counts. Limits are tried from both sides: 8000 and 192000 Hz pass, 7999 and 192001 do not. A
    // chunk of odd size is refused before the data but accepted after it. Where channels or bits
    // are 0, block align is set to 2 by hand so that a zero frame size does not come into play.
    const Case cases[] = {
        {"plain", with(Format{}), ""},
        {"eight channels of 8 bits at 8 kHz", with(format([](Format& f) { f.channels = 8, f.bits = 8, f.rate = 8000; })), ""},
        {"192 kHz mono", with(format([](Format& f) { f.channels = 1, f.rate = 192000; })), ""},
        {"LIST and fact first", riff(chunk("LIST", "INFOxx") + chunk("fact", "1234") + Format{}.chunk() + data), ""},
        {"fmt of 18 bytes", with(format([](Format& f) { f.extra = std::string(2, '\0'); })), ""},
        {"odd chunk after the data", riff(Format{}.chunk() + data + chunk("note", "abc")), ""},
        {"rate 50 Hz", with(format([](Format& f) { f.rate = 50; })), "a rate of 50 Hz; 8000 to 192000 are read"},
        {"rate 7999 Hz", with(format([](Format& f) { f.rate = 7999; })), "a rate of 7999 Hz; 8000 to 192000 are read"},
        {"rate 192001 Hz", with(format([](Format& f) { f.rate = 192001; })),
         "a rate of 192001 Hz; 8000 to 192000 are read"},
        {"rate 10^8 Hz", with(format([](Format& f) { f.rate = 100000000; })),
         "a rate of 100000000 Hz; 8000 to 192000 are read"},
        {"rate 0", with(format([](Format& f) { f.rate = 0; })), "a rate of 0 Hz; 8000 to 192000 are read"},
        {"no channel", with(format([](Format& f) { f.channels = 0, f.block_align = 2; })), "0 channels; 1 to 8 are read"},
        {"nine channels", with(format([](Format& f) { f.channels = 9; })), "9 channels; 1 to 8 are read"},
        {"65535 channels", with(format([](Format& f) { f.channels = 65535, f.block_align = 2; })),
         "65535 channels; 1 to 8 are read"},
        {"24 bits", with(format([](Format& f) { f.bits = 24; })), "24 bits a sample; 8 or 16 are read"},
        {"0 bits", with(format([](Format& f) { f.bits = 0, f.block_align = 2; })), "0 bits a sample; 8 or 16 are read"},
        {"MS ADPCM, block align 0", with(format([](Format& f) { f.tag = 2, f.bits = 4, f.block_align = 0; })),
         "encoding MS ADPCM; only PCM is read"},
        {"IMA ADPCM, block align 0", with(format([](Format& f) { f.tag = 0x11, f.bits = 4, f.block_align = 0; })),
         "encoding IMA ADPCM; only PCM is read"},
        {"float", with(format([](Format& f) { f.tag = 3, f.bits = 32; })), "encoding floating point; only PCM is read"},
        {"extensible", with(format([](Format& f) { f.tag = 0xFFFE; })), "encoding extensible; only PCM is read"},
        {"unknown encoding", with(format([](Format& f) { f.tag = 0x1234; })), "encoding number 4660; only PCM is read"},
        {"block align 0", with(format([](Format& f) { f.block_align = 0; })), "block align 0 for 2 channels of 16 bits"},
        {"block align 3", with(format([](Format& f) { f.block_align = 3; })), "block align 3 for 2 channels of 16 bits"},
        {"byte rate 1", with(format([](Format& f) { f.byte_rate = 1; })),
         "byte rate 1 for 44100 frames of 4 bytes a second"},
        {"fmt of 14 bytes", riff(fmt14 + data), "fmt chunk of 14 bytes"},
        {"two fmt chunks", riff(Format{}.chunk() + Format{}.chunk() + data), "two fmt chunks"},
        {"no fmt chunk", riff(data), "the data comes before the fmt chunk"},
        {"JUNK before fmt", riff(chunk("JUNK", "xxxx") + Format{}.chunk() + data),
         "a chunk other than LIST or fact before the fmt chunk"},
        {"odd chunk before the data", riff(Format{}.chunk() + chunk("LIST", "abc") + data),
         "a chunk of odd size before the data"},
        {"no data chunk", riff(Format{}.chunk()), "no data chunk"},
        {"nothing after WAVE", riff(""), "no fmt chunk"},
        {"less than a frame", riff(Format{}.chunk() + chunk("data", "ab")), "no samples"},
        {"empty data", riff(Format{}.chunk() + chunk("data", "")), "no samples"},
        {"data longer than the file", long_data, "a chunk goes past the end of the RIFF chunk"},
        {"RIFF longer than the file", long_riff, "the RIFF chunk goes past the end of the file"},
        {"cut in the fmt chunk", with(Format{}).substr(0, 30), "the RIFF chunk goes past the end of the file"},
        {"RIFF of another kind", "RIFF" + wav_files::le32(4) + "AVI ", "no RIFF WAVE header"},
        {"RIFF alone", "RIFF", "no RIFF WAVE header"},
        {"RIFF size 0", "RIFF" + wav_files::le32(0) + "WAVE", "a RIFF chunk too short for its own header"},
        {"RIFF size 3, chunks after", "RIFF" + wav_files::le32(3) + "WAVE" + Format{}.chunk() + data,
         "a RIFF chunk too short for its own header"},
    };
    for (const Case& c : cases) {
        // An empty why stands for a file that passes, so the expected reason is empty too.
        // Otherwise the table holds only the part in brackets, and the common wording is added
        // here.
        const std::string expected = *c.why ? "damaged or unsupported WAV file (" + std::string(c.why) + ")" : "";
        EXPECT_EQ(reason(c.bytes), expected) << c.name;
    }
}

// AIFF, VOC, FLAC, MIDI, MP3 (with and without its tag), MOD, big-endian WAV.
// A WAV file made stereo (what the library gives SDL_mixer as a music where
// it must): mono samples on both sides, the first two of more channels,
// other chunks left out, the result a file that passes the check again.
TEST(AudioCheck, WavFilesAreMadeStereoSampleBySample)
{
    // The strings are built from plain literals, which end at the first null byte, so sample
    // values must avoid \x00 or the data would be silently shortened.
    struct Case {
        std::uint16_t channels, bits;
        std::string samples;   // two frames
        std::string expected;  // the same two frames in stereo
    };
    // Whole samples are copied, not single bytes: mono 01 02 in 16 bits becomes 01 02 01 02. With
    // four channels of 8 bits, the frames 01 02 03 04 and 05 06 07 08 keep 01 02 and 05 06. Stereo
    // input must come out with its samples unchanged. The six-channel literal is split after 12
    // bytes, where its second frame begins.
    const std::vector<Case> cases = {
        {1, 16, "\x01\x02\x03\x04", "\x01\x02\x01\x02\x03\x04\x03\x04"},
        {1, 8, "\x10\x20", "\x10\x10\x20\x20"},
        {2, 16, "\x01\x02\x03\x04\x05\x06\x07\x08", "\x01\x02\x03\x04\x05\x06\x07\x08"},
        {4, 8, "\x01\x02\x03\x04\x05\x06\x07\x08", "\x01\x02\x05\x06"},
        {6, 16, std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c") + "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c",
         "\x01\x02\x03\x04\x11\x12\x13\x14"},
    };
    for (const Case& c : cases) {
        // The cases have no name field, so this puts the channels and bits into the message of any
        // failure in this pass of the loop.
        SCOPED_TRACE(std::to_string(c.channels) + " channels of " + std::to_string(c.bits) + " bits");
        Format format;
        format.channels = c.channels;
        format.bits = c.bits;
        // Differs from the default 44100, so a conversion that wrote a fixed rate in place of the
        // file's own would fail the comparison.
        format.rate = 22050;
        // A LIST chunk before the format, and a trailing byte the data does not count.
        const std::string file = riff(chunk("LIST", std::string(4, 'x')) + format.chunk() + chunk("data", c.samples) + "z");
        // This view points into file, which stays alive and unchanged until the end of the loop
        // body.
        const piq::formats::Bytes bytes{reinterpret_cast<const unsigned char*>(file.data()), file.size()};
        // The conversion is tried only on input the check accepts; a case that is refused stops
        // the test before wav_in_stereo is called.
        ASSERT_EQ(reason(file), "");
        EXPECT_EQ(piq::formats::wav_channels(bytes), c.channels);
        const std::vector<unsigned char> stereo = piq::formats::wav_in_stereo(bytes);
        // Only the channel count changes. Rate and bits carry over, while block align and byte
        // rate follow the new count.
        Format two = format;
        two.channels = 2;
        const std::string expected = riff(two.chunk() + chunk("data", c.expected));
        // Compares the complete file, headers and sizes included, so a LIST chunk or trailing byte
        // left in the output would show as well as a wrong sample.
        EXPECT_EQ(std::string(stereo.begin(), stereo.end()), expected);
        EXPECT_EQ(reason(expected), "");
    }
}

TEST(AudioCheck, OtherFormatsAreRefused)
{
    // The text has no "damaged or unsupported" around it: that wording is for files already
    // recognised as WAV or Ogg Vorbis, and these are not recognised as either.
    const char* const refused = "neither a WAV nor an Ogg Vorbis file";
    // A valid WAV file of one frame. Replacing its first four bytes with RIFX leaves the rest
    // intact, so the refusal can only come from the id.
    const std::string wav = riff(Format{}.chunk() + chunk("data", "abcd"));
    // Literals with null bytes give their length, or std::string would stop at the first one.
    // "AIFF" is a separate literal because A is a hex digit and would be read as part of \x20. The
    // last entry has its letters only at offset 1084, after nothing but zeros, and the empty
    // string covers a file of no bytes.
    for (const std::string& bytes : {"RIFX" + wav.substr(4), std::string(""), std::string("FORM\0\0\0\x20" "AIFF", 12), std::string("Creative Voice File\x1a"),
                                    std::string("fLaC\0\0\0\x22", 8), std::string("MThd\0\0\0\x06", 8), std::string("ID3\x04"),
                                    std::string("\xff\xfb\x90\x64", 4), std::string(1084, '\0') + "M.K."})
        EXPECT_EQ(reason(bytes), refused) << bytes.substr(0, 4);
}

// Vorbis builds a small valid file from its fields, and each case changes some of them before the
// file is written. The damage is thus in the headers' meaning, not in the pages that carry them.
TEST(AudioCheck, VorbisHeadersAreCheckedFieldByField)
{
    using Change = void (*)(Vorbis&);
    // Change is a plain function pointer, so the lambdas in the table cannot capture anything; all
    // they can alter is the Vorbis they are given.
    struct Case {
        const char* name;
        Change change;
        const char* why;  // "" when it passes
    };
    // Some cases need a second change to stay valid: mono must also drop coupling, as "coupling in
    // mono" shows. Block sizes are powers of two, so 5 means 32 and 14 means 16384. Code lengths
    // must fill the code space exactly, with 0 for an unused entry: {1, 1, 2, 2} adds up to 1/2 +
    // 1/2 + 1/4 + 1/4 = 3/2 and overlaps, while {2, 2, 2, 3} reaches only 7/8 and leaves a gap. A
    // single used entry is accepted as an exception. Channel numbers start at 0, so angle 7 is
    // valid with 8 channels but angle 3 is not with 3.
    const Case cases[] = {
        {"as made", [](Vorbis&) {}, ""},
        {"mono, no coupling", [](Vorbis& v) { v.channels = 1, v.coupling = false; }, ""},
        {"8 channels at 8 kHz", [](Vorbis& v) { v.channels = 8, v.rate = 8000, v.angle = 7; }, ""},
        {"equal block sizes", [](Vorbis& v) { v.small_block = v.large_block = 6; }, ""},
        {"a single code of one entry", [](Vorbis& v) { v.lengths = {0, 3, 0, 0}; v.classifications = 1; }, ""},
        {"two submaps", [](Vorbis& v) { v.submaps = 2, v.mux = 1; }, ""},
        {"version 1", [](Vorbis& v) { v.version = 1; }, "a Vorbis version other than 0"},
        {"no channel", [](Vorbis& v) { v.channels = 0; }, "0 channels; 1 to 8 are read"},
        {"nine channels", [](Vorbis& v) { v.channels = 9; }, "9 channels; 1 to 8 are read"},
        {"rate 0", [](Vorbis& v) { v.rate = 0; }, "a rate of 0 Hz; 8000 to 192000 are read"},
        {"rate 50", [](Vorbis& v) { v.rate = 50; }, "a rate of 50 Hz; 8000 to 192000 are read"},
        {"rate 10^8", [](Vorbis& v) { v.rate = 100000000; }, "a rate of 100000000 Hz; 8000 to 192000 are read"},
        {"block of 32", [](Vorbis& v) { v.small_block = 5; }, "block sizes other than 64 to 8192, the short first"},
        {"block of 16384", [](Vorbis& v) { v.large_block = 14; }, "block sizes other than 64 to 8192, the short first"},
        {"short block longer", [](Vorbis& v) { v.small_block = 12; }, "block sizes other than 64 to 8192, the short first"},
        {"no identification framing", [](Vorbis& v) { v.id_framing = false; },
         "an identification header without its framing bit"},
        {"codebook sync", [](Vorbis& v) { v.sync = 0x564343; }, "a codebook without its sync pattern"},
        {"codebook of dimension 0", [](Vorbis& v) { v.dimensions = 0; }, "a codebook of dimension 0"},
        {"vector codebook of dimension 0", [](Vorbis& v) { v.vector_dimensions = 0; }, "a codebook of dimension 0"},
        {"codebook without entries", [](Vorbis& v) { v.entries = 0, v.lengths = {}; }, "a codebook without entries"},
        {"codebook all unused", [](Vorbis& v) { v.lengths = {0, 0, 0, 0}; }, "a codebook with no entry in use"},
        {"codes overlap", [](Vorbis& v) { v.lengths = {1, 1, 2, 2}; }, "a codebook whose codes overlap"},
        {"codes leave gaps", [](Vorbis& v) { v.lengths = {2, 2, 2, 3}; }, "a codebook whose codes leave gaps"},
        {"lookup of type 3", [](Vorbis& v) { v.lookup = 3; }, "a codebook lookup of an unknown type"},
        {"floor of type 0", [](Vorbis& v) { v.floor_type = 0; }, "a floor of type 0 (not read)"},
        {"floor of type 2", [](Vorbis& v) { v.floor_type = 2; }, "a floor of an unknown type"},
        {"floor points at one place", [](Vorbis& v) { v.floor_xs = {20, 20}; }, "a floor with two points at one place"},
        {"floor point on the start", [](Vorbis& v) { v.floor_xs = {0}; }, "a floor with two points at one place"},
        {"floor range of 0 bits", [](Vorbis& v) { v.range_bits = 0, v.floor_xs = {0}; },
         "a floor with two points at one place"},
        {"floor book not there", [](Vorbis& v) { v.floor_subclass_book = 3; }, "a floor naming a codebook that is not there"},
        {"residue of type 3", [](Vorbis& v) { v.residue_type = 3; }, "a residue of an unknown type"},
        {"residue ends before it begins", [](Vorbis& v) { v.begin = 300; }, "a residue that ends before it begins"},
        {"classbook not there", [](Vorbis& v) { v.classbook = 2; }, "a residue naming a codebook that is not there"},
        {"classbook too small", [](Vorbis& v) { v.classifications = 5; }, "a residue whose classbook is too small"},
        {"residue book not there", [](Vorbis& v) { v.residue_book = 9; }, "a residue naming a codebook that is not there"},
        {"residue book without values", [](Vorbis& v) { v.vector_lookup = 0; },
         "a residue decoding with a codebook without values"},
        {"partition not a multiple of the dimension", [](Vorbis& v) { v.partition_size = 15; },
         "a residue partition that its codebook's dimension does not divide"},
        {"mapping of type 1", [](Vorbis& v) { v.mapping_type = 1; }, "a mapping of an unknown type"},
        {"coupling a channel with itself", [](Vorbis& v) { v.angle = 0; }, "a mapping coupling channels that are not there"},
        {"coupling in mono", [](Vorbis& v) { v.channels = 1; }, "a mapping coupling channels that are not there"},
        {"coupling a channel not there", [](Vorbis& v) { v.channels = 3, v.angle = 3; },
         "a mapping coupling channels that are not there"},
        {"submap not there", [](Vorbis& v) { v.submaps = 2, v.mux = 2; }, "a mapping naming a submap that is not there"},
        {"floor not there", [](Vorbis& v) { v.mapping_floor = 1; }, "a mapping naming a floor that is not there"},
        {"residue not there", [](Vorbis& v) { v.mapping_residue = 1; }, "a mapping naming a residue that is not there"},
        {"window 1", [](Vorbis& v) { v.window = 1; }, "a mode with an unknown window"},
        {"transform 1", [](Vorbis& v) { v.transform = 1; }, "a mode with an unknown transform"},
        {"mapping not there", [](Vorbis& v) { v.mode_mapping = 1; }, "a mode naming a mapping that is not there"},
        {"no setup framing", [](Vorbis& v) { v.setup_framing = false; }, "a setup header without its framing bit"},
        {"setup cut short", [](Vorbis& v) { v.cut_setup = 8; }, "the setup header ends early"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a change does not carry over into the next one.
        Vorbis v;
        c.change(v);
        const std::string expected = *c.why ? "damaged or unsupported Ogg Vorbis file (" + std::string(c.why) + ")" : "";
        EXPECT_EQ(reason(v.file()), expected) << c.name;
    }
}

TEST(AudioCheck, OggPagesAreCheckedAsAWhole)
{
    const std::string whole = read_file(fs::path(PIQ_AUDIO_SAMPLES) / "44100_2_4.ogg");
    // Keeps the fixed offsets used below inside the file, and stops here if the sample could not
    // be read.
    ASSERT_GT(whole.size(), 2000u);
    const std::size_t last_page = whole.rfind("OggS");
    // The search starts at 4 to step over the mark of the first page, which is at offset 0.
    const std::size_t second_page = whole.find("OggS", 4);
    // Returns a copy with one byte replaced. With fix set, the page checksums are computed again,
    // so the checker gets past them to the field that was changed; without it, the checksum itself
    // is what fails.
    auto changed = [&](std::size_t at, char value, bool fix) {
        std::string bytes = whole;
        bytes[at] = value;
        if (fix) ogg_files::fix_checksums(bytes);
        return bytes;
    };
    const Vorbis v;
    // The three header packets of a second stream, to be placed between the first and second pages
    // of the sample so that it opens while the first stream is still running.
    const std::string other = ogg_files::pages({{v.identification(), 0}, {Vorbis::comments(), 0}, {v.setup(), 0}}, 7);
    // Puts the given packets after the valid headers of v. Each packet is paired with its stream
    // position, which lets a case break the positions alone.
    auto audio = [&](std::vector<ogg_files::Packet> packets) { return v.file(packets); };
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // "" when it passes
    };
    // Offsets follow the Ogg page header of 27 bytes: version at 4, serial from 14. A cut 20 bytes
    // into a page therefore falls within its header, and the "page of zeros" is exactly one header
    // long. The serial case needs the sample's own byte there to differ from 9. Flipping a bit
    // with ^ 1 is sure to change the middle byte, whatever it holds. Streams may follow one
    // another, as in whole + whole, but may not overlap. Cutting the comment header to 12 bytes
    // leaves its vendor length with a single byte of text after it.
    const Case cases[] = {
        {"whole", whole, ""},
        {"chained", whole + whole, ""},
        {"text after the end", whole + "the end", ""},
        {"audio packets within their positions", audio({{"a", 0}, {"b", 1024}, {"c", 2048}}), ""},
        {"cut in the last page", whole.substr(0, whole.size() - 1), "a page cut short"},
        {"cut between pages", whole.substr(0, last_page), "a stream does not end"},
        {"cut in a page header", whole.substr(0, second_page + 20), "a page cut short"},
        {"a byte changed", changed(whole.size() / 2, static_cast<char>(whole[whole.size() / 2] ^ 1), false),
         "a page checksum is wrong"},
        {"page version 1", changed(4, 1, true), "a page of an unknown version"},
        {"a page of another serial", changed(second_page + 14, 9, true), "a page outside its stream"},
        {"no first page", whole.substr(second_page), "a page outside its stream"},
        {"two streams at once", whole.substr(0, second_page) + other + whole.substr(second_page),
         "two streams at once"},
        {"a position beyond the packets", audio({{"a", 1025}}), "a stream position out of order or beyond its packets"},
        {"a position going back", audio({{"a", 1024}, {"b", 10}}), "a stream position out of order or beyond its packets"},
        {"a position on a header", ogg_files::pages({{v.identification(), 5}, {Vorbis::comments(), 0}, {v.setup(), 0}}),
         "a stream position out of order or beyond its packets"},
        {"ends within its headers", ogg_files::pages({{v.identification(), 0}, {Vorbis::comments(), 0}}),
         "a stream that ends within its headers"},
        {"not Vorbis", ogg_files::pages({{"\x80theora", 0}, {"x", 0}, {"y", 0}}), "a stream that is not Vorbis"},
        {"no comment header", ogg_files::pages({{v.identification(), 0}, {v.setup(), 0}, {v.setup(), 0}}),
         "no comment header"},
        {"no setup header",
         ogg_files::pages({{v.identification(), 0}, {Vorbis::comments(), 0}, {Vorbis::comments(), 0}}),
         "no setup header"},
        {"comment longer than its header",
         ogg_files::pages({{v.identification(), 0}, {Vorbis::comments().substr(0, 12), 0}, {v.setup(), 0}}),
         "a comment header that ends early"},
        {"a page of zeros", std::string("OggS") + std::string(23, '\0'), "a page checksum is wrong"},
    };
    for (const Case& c : cases) {
        // The wording matches that of the header cases, so faults in pages and faults in headers
        // are reported in the same form and only the part in brackets tells them apart.
        const std::string expected = *c.why ? "damaged or unsupported Ogg Vorbis file (" + std::string(c.why) + ")" : "";
        EXPECT_EQ(reason(c.bytes), expected) << c.name;
    }
}

}  // namespace
