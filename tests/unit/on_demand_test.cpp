// The mixer, the image decoders and the XML parser are opened on first use:
// a program linked to the shared library, as every program is, maps none of
// them until it plays a sound, loads a picture or reads XML, and then only
// the one it needs, which works as if it had been linked. (Each test runs in
// a process of its own; run in one process, in this order, they still hold.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "image_files.hpp"
#include "piq.h"
#include "wav_files.hpp"

namespace {

// Whether a shared object whose file name starts with name is mapped into
// this process.
bool mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, name.size(), name) == 0) return true;
    }
    return false;
}

const char* const mixer = "libSDL_mixer-1.2.so";
const char* const image = "libSDL_image-1.2.so";
const char* const xml = "libxml2.so";

// A file in the temporary directory, removed at the end.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& name)
        : path(std::string(PIQ_get_temporary_directory()) + "/piq-on-demand-" + std::to_string(getpid()) + name)
    {
    }
    ~TempFile() { std::remove(path.c_str()); }
};

class OnDemand : public ::testing::Test {
protected:
    void SetUp() override { PIQ_create_window("on demand", "on demand", 64, 48); }
    void TearDown() override { PIQ_free_window(); }
};

TEST_F(OnDemand, AGreetingMapsNoneOfThem)
{
    // Up to here the test itself mapped nothing of them either: the check
    // below would see them if the library or this program were linked to them.
    PIQ_draw_text(2, 2, "Bonjour !", PIQ_rgba(255, 0, 255, 255));
    PIQ_draw_filled_circle(30, 30, 10, PIQ_rgba(0, 255, 0, 128));
    PIQ_actualise_window();
    PIQ_get_random_integer(0, 9);
    PIQ_get_time();
    for (const char* library : {mixer, image, xml, "libfluidsynth.so", "libicuuc.so"})
        EXPECT_FALSE(mapped(library)) << library;
}

TEST_F(OnDemand, ReadingXmlOpensTheParserAlone)
{
    TempFile file(".xml");
    std::ofstream(file.path) << "<r><v>42</v><s n='a'>texte</s></r>\n";
    EXPECT_FALSE(mapped(xml));
    PIQ_Xml document = PIQ_load_xml(file.path.c_str());
    ASSERT_NE(document, nullptr) << PIQ_get_last_error();
    EXPECT_TRUE(mapped(xml));
    int value = 0;
    char* text = nullptr;
    EXPECT_EQ(PIQ_get_integer_value_from_xml(document, &value, "/r/v"), 0);
    EXPECT_EQ(value, 42);
    ASSERT_EQ(PIQ_get_string_value_from_xml(document, &text, "/r/s[@n='%s']", "a"), 0);
    EXPECT_STREQ(text, "texte");
    free(text);
    // A malformed document is refused through the same opened parser.
    std::ofstream(file.path) << "<r><v>42</r>\n";
    EXPECT_EQ(PIQ_load_xml(file.path.c_str()), nullptr);
    PIQ_free_xml(document);
    EXPECT_FALSE(mapped(mixer));
    EXPECT_FALSE(mapped(image));
}

TEST_F(OnDemand, LoadingAPictureOpensTheDecodersAlone)
{
    TempFile file(".png");
    ASSERT_TRUE(image_files::write_png(file.path, 3, 2, [](int x, int y) {
        return image_files::Rgba{static_cast<std::uint8_t>(100 * x), static_cast<std::uint8_t>(200 * y), 7, 255};
    }));
    EXPECT_FALSE(mapped(image));
    PIQ_Image picture = PIQ_load_image(file.path.c_str());
    ASSERT_NE(picture, nullptr) << PIQ_get_last_error();
    EXPECT_TRUE(mapped(image));
    int r = -1, g = -1, b = -1, a = -1;
    EXPECT_EQ(PIQ_get_pixel_on_image(picture, 2, 1, &r, &g, &b, &a), 0);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(a, 255);
    PIQ_free_image(picture);
    EXPECT_FALSE(mapped(mixer));
}

TEST_F(OnDemand, PlayingASoundOpensTheMixer)
{
    TempFile file(".wav");
    std::ofstream(file.path, std::ios::binary) << wav_files::square_wave(22050, 2205, 0, 8000, 50);
    EXPECT_FALSE(mapped(mixer));
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    EXPECT_TRUE(mapped(mixer));
    PIQ_Sound sound = PIQ_load_sound(file.path.c_str());
    ASSERT_NE(sound, nullptr) << PIQ_get_last_error();
    const std::string before = PIQ_get_last_error();
    PIQ_play_sound(sound, 1.0f);
    EXPECT_EQ(PIQ_get_last_error(), before);
    PIQ_stop_all_sounds();
    PIQ_free_sound(sound);
    PIQ_free_audio();
}

}  // namespace
