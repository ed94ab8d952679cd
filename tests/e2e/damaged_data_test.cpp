// Every program that reads a file of ./data, run with that file damaged:
// cut short, emptied, garbage after a valid signature, plain text or a
// directory under its name, bytes scribbled over in its middle; a sound
// also with headers that lie behind right page checksums (a Vorbis codebook
// of dimension 0, a rate of 50 Hz) and as WAV files that crash SDL (a rate
// of 50 Hz, ADPCM with a block align of 0). A program
// that checks its loads must say which file it could not load, on standard
// error, and end with status 1 at once; no damage may crash it, hang it or
// make it print anything else. (Each program's missing files are tried in
// its own test; the one not tried there is here.)
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"
#include "ogg_files.hpp"
#include "wav_files.hpp"

namespace fs = std::filesystem;

namespace {

enum class Format { png, jpeg, ogg, ttf, xml };

enum class Damage {
    missing, empty, half, garbage_after_signature, text, directory, scribbled,
    // sounds only
    vorbis_dimension_0, vorbis_rate_50, wav_rate_50, wav_adpcm_block_align_0
};

struct DataFile {
    const char* program;
    const char* path;  // relative to the working directory
    Format format;
    const char* message;  // what the program writes on standard error when the load fails
    // How long a normal run lasts by itself, in seconds (0: until the user
    // ends it), and the title of its window (null: it opens none).
    double runs_for;
    const char* title;
    bool missing_tried_elsewhere = true;
};

const char* const book_failed = "Failed to load the file ./data/configuration_files/animation_book.xml\n";

const DataFile files[] = {
    {"typeface_sample", "data/font/Garuda-Oblique.ttf", Format::ttf,
     "It was impossible to load the file ./data/font/Garuda-Oblique.ttf.\n", 5, "advanced - 2 - font"},
    {"tune_player", "data/musics/fugue.ogg", Format::ogg,
     "It was impossible to load the file ./data/musics/fugue.ogg.\n", 20, nullptr},
    {"clip_trigger", "data/musics/gallop.ogg", Format::ogg,
     "It was impossible to load the file ./data/musics/gallop.ogg.\n", 0, "advanced - 4 - sound"},
    {"picture_fit", "data/images/oru_piq.png", Format::png,
     "It was impossible to load the file ./data/images/oru_piq.png.\n", 2, "advanced - 6 - image"},
    {"picture_fit", "data/images/vx1.jpg", Format::jpeg,
     "It was impossible to load the file ./data/images/vx1.jpg.\n", 2, "advanced - 6 - image"},
    {"alpha_compare", "data/images/blue_image.png", Format::png,
     "It was impossible to load the file ./data/images/blue_image.png.\n", 20, "advanced - 7 - transparency"},
    {"alpha_compare", "data/images/red_image.png", Format::png,
     "It was impossible to load the file ./data/images/red_image.png.\n", 20, "advanced - 7 - transparency"},
    {"map_regions", "data/images/map.png", Format::png,
     "It was impossible to load the file ./data/images/map.png.\n", 0, "advanced - 8 - zone click"},
    {"sprite_walk", "data/images/creature.png", Format::png,
     "It was impossible to load the file ./data/images/creature.png.\n", 0, "advanced - 9 animation"},
    {"sprite_walk", "data/musics/walk.ogg", Format::ogg,
     "It was impossible to load the file ./data/musics/walk.ogg.\n", 0, "advanced - 9 animation"},
    {"settings_dump", "data/configuration_files/informations.xml", Format::xml,
     "It was impossible to load the file ./data/configuration_files/informations.xml.\n", 0, nullptr},
    {"sprite_catalogue", "data/configuration_files/animation_book.xml", Format::xml, book_failed, 0,
     "advanced - 9 animation"},
    {"sprite_catalogue", "data/images/creature.png", Format::png, book_failed, 0, "advanced - 9 animation"},
    {"sprite_catalogue", "data/musics/walk.ogg", Format::ogg, book_failed, 0, "advanced - 9 animation", false},
    {"sprite_catalogue", "data/musics/gallop.ogg", Format::ogg, book_failed, 0, "advanced - 9 animation"},
};

// The bytes by which a file of the format is recognised.
std::size_t signature_length(Format f)
{
    switch (f) {
    case Format::png: return 8;
    case Format::jpeg: return 3;
    case Format::ogg: return 4;
    case Format::ttf: return 4;
    case Format::xml: return 5;  // "<?xml"
    }
    return 0;
}

// Bytes that look random, the same on every run.
std::string noise(std::size_t n, std::uint32_t seed)
{
    std::string bytes(n, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void damage(const fs::path& file, Damage d, Format f)
{
    const std::string whole = read_file(file);
    ASSERT_GT(whole.size(), 200u) << file;
    switch (d) {
    case Damage::missing: fs::remove(file); break;
    case Damage::empty: write_file(file, ""); break;
    case Damage::half: write_file(file, whole.substr(0, whole.size() / 2)); break;
    case Damage::garbage_after_signature: {
        const std::size_t keep = signature_length(f);
        write_file(file, whole.substr(0, keep) + noise(whole.size() - keep, 7));
        break;
    }
    case Damage::text: write_file(file, "Ce fichier a été remplacé par du texte.\n"); break;
    case Damage::directory:
        fs::remove(file);
        fs::create_directory(file);
        break;
    case Damage::scribbled: {
        std::string bytes = whole;
        bytes.replace(bytes.size() / 2, 64, noise(64, 11));
        write_file(file, bytes);
        break;
    }
    case Damage::vorbis_dimension_0: {
        // The setup header's first codebook: its sync pattern, then its
        // dimension in 16 bits.
        std::string bytes = whole;
        const std::size_t setup = bytes.find("\x05vorbis");
        ASSERT_NE(setup, std::string::npos);
        ASSERT_EQ(bytes.substr(setup + 8, 3), "BCV");
        bytes[setup + 11] = bytes[setup + 12] = '\0';
        ogg_files::fix_checksums(bytes);
        write_file(file, bytes);
        break;
    }
    case Damage::vorbis_rate_50: {
        std::string bytes = whole;
        const std::size_t id = bytes.find("\x01vorbis");
        ASSERT_NE(id, std::string::npos);
        bytes.replace(id + 12, 4, wav_files::le32(50));
        ogg_files::fix_checksums(bytes);
        write_file(file, bytes);
        break;
    }
    case Damage::wav_rate_50:
    case Damage::wav_adpcm_block_align_0: {
        wav_files::Format format;
        if (d == Damage::wav_rate_50) format.rate = 50;
        else format.tag = 0x11, format.bits = 4, format.block_align = 0, format.extra = std::string(4, '\0');
        write_file(file, wav_files::riff(format.chunk() + wav_files::chunk("data", noise(8820, 5))));
        break;
    }
    }
}

// A JPEG's compressed data and a font's glyph outlines carry no checksum:
// bytes scribbled over in them may make a picture or letters look wrong
// without the file being recognisably damaged. Every other damage is seen
// when the file is loaded.
bool always_seen(Damage d, Format f) { return !(d == Damage::scribbled && (f == Format::jpeg || f == Format::ttf)); }

const char* damage_name(Damage d)
{
    switch (d) {
    case Damage::missing: return "missing";
    case Damage::empty: return "empty";
    case Damage::half: return "half";
    case Damage::garbage_after_signature: return "garbage_after_signature";
    case Damage::text: return "text";
    case Damage::directory: return "directory";
    case Damage::scribbled: return "scribbled";
    case Damage::vorbis_dimension_0: return "vorbis_dimension_0";
    case Damage::vorbis_rate_50: return "vorbis_rate_50";
    case Damage::wav_rate_50: return "wav_rate_50";
    case Damage::wav_adpcm_block_align_0: return "wav_adpcm_block_align_0";
    }
    return "";
}

struct Case {
    const DataFile* file;
    Damage damage;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file->program << ", " << c.file->path << ", " << damage_name(c.damage); }

std::vector<Case> all_cases()
{
    std::vector<Case> cases;
    for (const DataFile& f : files)
        for (Damage d : {Damage::missing, Damage::empty, Damage::half, Damage::garbage_after_signature,
                         Damage::text, Damage::directory, Damage::scribbled})
            if (d != Damage::missing || !f.missing_tried_elsewhere) cases.push_back({&f, d});
    for (const DataFile& f : files)
        if (f.format == Format::ogg)
            for (Damage d : {Damage::vorbis_dimension_0, Damage::vorbis_rate_50, Damage::wav_rate_50,
                             Damage::wav_adpcm_block_align_0})
                cases.push_back({&f, d});
    return cases;
}

std::string case_name(const testing::TestParamInfo<Case>& info)
{
    std::string name = std::string(info.param.file->program) + "_" + fs::path(info.param.file->path).filename().string() +
                       "_" + damage_name(info.param.damage);
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class DamagedData : public testing::TestWithParam<Case> {};

TEST_P(DamagedData, TheFileIsNamedWithStatusOneOrTheProgramRunsAsUsual)
{
    const DataFile& f = *GetParam().file;
    const Damage d = GetParam().damage;
    harness::XServer x;
    harness::Options options;
    options.prepare = [&](const std::string& dir) { damage(fs::path(dir) / f.path, d, f.format); };
    const auto start = std::chrono::steady_clock::now();
    harness::Program p(x, f.program, options);

    if (always_seen(d, f.format)) {
        // A refusal is quick: the load fails within the first second or so.
        harness::Result r = p.wait(10);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, f.message);
        EXPECT_EQ(r.out, "");
        EXPECT_LT(seconds_since(start), 5.0);
        return;
    }

    // The damage may pass unseen: then the program runs as it does with a
    // whole file and ends as it always does.
    harness::Result r;
    if (f.runs_for > 0) {
        r = p.wait(f.runs_for + 10);
    } else {
        while (p.running() && seconds_since(start) < 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (p.running()) {
            p.wait_window(f.title);
            p.close();
        }
        r = p.wait(10);
    }
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.out, "");
    if (r.status == 1) {
        EXPECT_EQ(r.err, f.message);
    } else {
        EXPECT_CLEAN_EXIT(r, harness::any_output);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReadFile, DamagedData, testing::ValuesIn(all_cases()), case_name);

}  // namespace
