// Animation books: reading valid books, refusing faulty ones with a reason,
// names, ownership, and the book the programs use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image_files.hpp"
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "piq.h"
#include "wav_files.hpp"

namespace fs = std::filesystem;

namespace {

// Four 8 x 8 squares 10 pixels apart, each of its own colour.
const Uint8 square_colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

// Writes a 40 x 8 PNG: the four squares on black.
bool write_sheet(const std::string& path)
{
    // With a pitch of 10, x / 10 gives the square and x % 10 the column within it. Column 23 is
    // column 3 of square 2, so blue; column 28 is 8 into that square's stretch, so black. The
    // width of 40 keeps i between 0 and 3, the rows of square_colours.
    return image_files::write_png(path, 40, 8, [](int x, int) -> image_files::Rgba {
        int i = x / 10;
        // The gaps are opaque black, the same as a cleared screen. A picture cut one square wide
        // thus leaves column 10 dark, which shown() relies on.
        if (x % 10 >= 8) return {0, 0, 0, 255};
        return {square_colours[i][0], square_colours[i][1], square_colours[i][2], 255};
    });
}

// One second of a square wave.
std::string beep_wav() { return wav_files::square_wave(44100, 44100, 0, 6000, 40); }

// A frame of the test books: the square i of the sheet, with or without the beep.
std::string frame(int i, int delay = 1, bool beep = false)
{
    // Square i starts at x = i * 10, so frame(2) cuts columns 20 to 27. An i above 3 would start
    // past the 40-pixel sheet. The delay is written as given, without a check, which lets a test
    // ask for a faulty one such as 0.
    return "<frame delay=\"" + std::to_string(delay) + "\"><image layer=\"0\" file=\"sheet.png\" x=\"" +
           std::to_string(i * 10) + "\" y=\"0\" width=\"8\" height=\"8\"/>" +
           (beep ? "<sound channel=\"0\" file=\"beep.wav\"/>" : "") + "</frame>";
}

std::string book(const std::string& animations)
{
    // The first line is 39 characters long with its line feed. The "document type" case below cuts
    // it off with substr(39) to put its own declaration and DOCTYPE in front, so a change to this
    // line must change that number too.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<animation_book>\n" + animations + "\n</animation_book>\n";
}

// Gives each test an open window, open audio and a fresh directory holding images, sounds and
// books. Tests write book text through load() and read what a player draws through shown(). The
// window and the audio outlive a test; the directory, the counter and playing sounds do not.
class AnimationBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window stays open from one test to the next, so it is made once, when no video
        // surface exists yet.
        if (!SDL_GetVideoSurface()) PIQ_create_window("book test", "book test", 64, 64);
        // Asked for before every test, because one test closes the audio and TearDown does not
        // open it again. The call must therefore also succeed when the audio is still open from
        // the test before.
        ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char name[] = "/tmp/piq_book_test_XXXXXX";
        dir_ = mkdtemp(name);
        fs::create_directories(dir_ / "images" / "sub");
        fs::create_directories(dir_ / "sounds");
        fs::create_directories(dir_ / "books");
        ASSERT_TRUE(write_sheet((dir_ / "images" / "sheet.png").string()));
        // The same picture one level down, for books that name a file with a directory in its
        // path.
        fs::copy_file(dir_ / "images" / "sheet.png", dir_ / "images" / "sub" / "other.png");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a book refers to it.
        std::ofstream(dir_ / "sounds" / "beep.wav", std::ios::binary) << beep_wav();
        // These two exist but hold plain text, so a refusal comes from their content and not from
        // a missing file.
        std::ofstream(dir_ / "images" / "fake.png", std::ios::binary) << "not a picture";
        std::ofstream(dir_ / "sounds" / "fake.ogg", std::ios::binary) << "not a sound";
        // A valid picture placed outside images/. Since it would load if it were reached, a book
        // that names it can be refused on its location alone.
        std::ofstream(dir_ / "secret.png", std::ios::binary) << std::ifstream(dir_ / "images" / "sheet.png", std::ios::binary).rdbuf();
    }

    void TearDown() override
    {
        // Sounds stop here, but window and audio are left open for the next test.
        PIQ_stop_all_sounds();
        fs::remove_all(dir_);
    }

    // Writes the text to a file of its own and loads it with the fixture's images and sounds
    // directories. The result is null when the book is refused; otherwise the caller frees it.
    PIQ_Animation_book load(const std::string& text)
    {
        // The counter is raised before use, so the first book of a test is book1.xml. A later test
        // names that file directly.
        const fs::path path = dir_ / "books" / ("book" + std::to_string(++count_) + ".xml");
        std::ofstream(path, std::ios::binary) << text;
        return PIQ_load_animation_book(path.string().c_str(), (dir_ / "images").string().c_str(),
                                       (dir_ / "sounds").string().c_str());
    }

    // The square a player shows now (-1: none).
    static int shown(PIQ_Animation_player p)
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        // Clearing to 0 removes what an earlier call drew. A layer that draws nothing then leaves
        // black, which matches none of the four colours and gives -1.
        SDL_FillRect(screen, nullptr, 0);
        PIQ_draw_image_from_animation_player(p, 0, 0, 0);
        Uint8 r, g, b;
        // Reading pixels as Uint32 requires a screen of 32 bits per pixel. Index 0 is the top left
        // corner, where the picture was just drawn.
        SDL_GetRGB(static_cast<Uint32*>(screen->pixels)[0], screen->format, &r, &g, &b);
        // One square only: where the next square of the sheet would be, nothing.
        Uint8 r2, g2, b2;
        SDL_GetRGB(static_cast<Uint32*>(screen->pixels)[10], screen->format, &r2, &g2, &b2);
        // Gives -2 when more than one square was drawn. With the rectangle applied, columns 0 to 7
        // are covered and column 10 stays black; with the whole sheet drawn, column 10 is green.
        if (r2 || g2 || b2) return -2;
        for (int i = 0; i < 4; ++i)
            if (r == square_colours[i][0] && g == square_colours[i][1] && b == square_colours[i][2]) return i;
        return -1;
    }

    fs::path dir_;
    int count_ = 0;
};

TEST_F(AnimationBook, ReadsAnimationsWithTheirFramesDelaysAndRectangles)
{
    // The delays 2, 1, 3 and 1 add up to 7 updates for one round. The second animation leaves out
    // frames, channels, the image's layer and its rectangle, so it also covers the forms where
    // these are not written.
    PIQ_Animation_book b = load(book(
        "<animation name=\"walk\" frames=\"4\" layers=\"1\" channels=\"1\">" + frame(0, 2) + frame(1, 1) +
        frame(2, 3) + frame(3, 1) + "</animation>"
        "<!-- a comment between animations -->"
        "<animation name=\"still\" layers=\"1\"><frame delay=\"1\"><image file=\"sub/other.png\"/></frame></animation>"));
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    PIQ_Animation walk = PIQ_get_animation_from_name(b, "walk");
    ASSERT_NE(walk, nullptr);
    PIQ_Animation_player p = PIQ_create_animation_player(walk);
    std::vector<int> seen;
    // Updates 1 and 2 show square 0, update 3 square 1, updates 4 to 6 square 2 and update 7
    // square 3. Nine updates go two past the round, which shows that the first frame comes back
    // for its full delay.
    for (int i = 0; i < 9; ++i) {
        PIQ_update_animation_player(p);
        seen.push_back(shown(p));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 2, 2, 3, 0, 0}));
    PIQ_free_animation_player(p);

    // A whole file as a frame: 40 pixels wide, the first square at its left.
    PIQ_Animation still = PIQ_get_animation_from_name(b, "still");
    ASSERT_NE(still, nullptr);
    PIQ_Animation_player q = PIQ_create_animation_player(still);
    // No update comes first: a new player already shows its first frame. Here -2 is the right
    // answer, because the whole sheet puts the green square at column 10.
    EXPECT_EQ(shown(q), -2);
    SDL_Surface* screen = SDL_GetVideoSurface();
    // The picture shown() drew is still on the screen, so the pixels at columns 0, 10, 20 and 30
    // are read without drawing again.
    for (int i = 0; i < 4; ++i) {
        Uint8 r, g, bl;
        SDL_GetRGB(static_cast<Uint32*>(screen->pixels)[i * 10], screen->format, &r, &g, &bl);
        EXPECT_EQ((std::vector<int>{r, g, bl}),
                  (std::vector<int>{square_colours[i][0], square_colours[i][1], square_colours[i][2]}));
    }
    // The player goes before the book that owns its animation, an order the tests here keep
    // throughout.
    PIQ_free_animation_player(q);
    PIQ_free_animation_book(b);
}

TEST_F(AnimationBook, FrameSoundsPlayOnTheirChannel)
{
    // Two frames of one update each, with the beep on the first alone, so that every second update
    // starts a sound.
    PIQ_Animation_book b = load(book("<animation name=\"steps\" layers=\"1\" channels=\"1\">" + frame(0, 1, true) +
                                     frame(1, 1, false) + "</animation>"));
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    PIQ_Animation_player p = PIQ_create_animation_player(PIQ_get_animation_from_name(b, "steps"));
    PIQ_turn_on_sound_of_animation_player(p, 0);
    std::vector<int> playing;
    for (int i = 0; i < 4; ++i) {
        PIQ_update_animation_player(p);
        PIQ_play_sound_from_animation_player(p, 0);
        // Given -1, Mix_Playing counts the mixer channels that are sounding.
        playing.push_back(Mix_Playing(-1));
    }
    // Update 1 starts a beep, giving 1. Update 2 shows the silent frame while that beep still
    // sounds, so 1 again. Update 3 is back on the first frame and adds a second beep, giving 2,
    // which update 4 leaves as it is. This needs a beep that outlasts the whole loop.
    EXPECT_EQ(playing, (std::vector<int>{1, 1, 2, 2}));
    // Both beeps are still sounding, so they are stopped while the book that holds them is loaded.
    PIQ_stop_all_sounds();
    PIQ_free_animation_player(p);
    PIQ_free_animation_book(b);
}

TEST_F(AnimationBook, WithoutAudioTheSoundFilesMustExistAndTheAnimationsAreSilent)
{
    // Undoes what SetUp opened; the next test's SetUp opens the audio again.
    PIQ_free_audio();
    // The image is good and the sound file absent, so the refusal shows that sound files are
    // looked for even when nothing can play them.
    PIQ_Animation_book missing = load(book("<animation name=\"a\" layers=\"1\" channels=\"1\"><frame delay=\"1\">"
                                           "<image file=\"sheet.png\"/><sound file=\"none.wav\"/></frame></animation>"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("none.wav"), std::string::npos);
    PIQ_Animation_book b = load(book("<animation name=\"a\" layers=\"1\" channels=\"1\">" + frame(0, 1, true) + "</animation>"));
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    PIQ_Animation_player p = PIQ_create_animation_player(PIQ_get_animation_from_name(b, "a"));
    // Without audio, turning the sound on and playing it must be harmless, and the picture must
    // still be drawn.
    PIQ_turn_on_sound_of_animation_player(p, 0);
    PIQ_play_sound_from_animation_player(p, 0);
    EXPECT_EQ(shown(p), 0);
    PIQ_free_animation_player(p);
    PIQ_free_animation_book(b);
}

TEST_F(AnimationBook, FaultyBooksGiveNullWithTheReason)
{
    const std::string ok_frame = frame(0);
    const std::string anim_start = "<animation name=\"a\" layers=\"1\" channels=\"1\">";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a part of PIQ_get_last_error
    };
    // Each entry gives a faulty book and a piece of the reason expected for it. The rectangle at x
    // = 35 with width 8 ends at 43, past the 40-pixel sheet. XML forbids an external entity in an
    // attribute value, so that case expects another reason than the same entity in content, which
    // is well formed and refused for its document type. The table is built inside the test because
    // one path needs dir_.
    const Case cases[] = {
        {"not XML", "this is not a book", "not a readable animation book"},
        {"unclosed element", "<animation_book><animation name=\"a\" layers=\"1\">", "line"},
        {"empty file", "", "not a readable animation book"},
        {"another root", "<?xml version=\"1.0\"?><book/>", "root element"},
        {"no animation", book(""), "no animation"},
        {"unknown element", book("<animation name=\"a\" layers=\"1\">" + ok_frame + "<pause/></animation>"), "<pause>"},
        {"stray text", book("<animation name=\"a\" layers=\"1\">" + ok_frame + "oops</animation>"), "text"},
        {"no name", book("<animation layers=\"1\">" + ok_frame + "</animation>"), "name"},
        {"empty name", book("<animation name=\"\" layers=\"1\">" + ok_frame + "</animation>"), "name"},
        {"duplicate name", book(anim_start + ok_frame + "</animation>" + anim_start + ok_frame + "</animation>"), "second animation named \"a\""},
        {"no layers", book("<animation name=\"a\">" + ok_frame + "</animation>"), "layers"},
        {"zero layers", book("<animation name=\"a\" layers=\"0\">" + ok_frame + "</animation>"), "layers"},
        {"negative channels", book("<animation name=\"a\" layers=\"1\" channels=\"-1\">" + ok_frame + "</animation>"), "channels"},
        {"no frame", book(anim_start + "</animation>"), "no frame"},
        {"frames miscounted", book("<animation name=\"a\" frames=\"3\" layers=\"1\">" + ok_frame + ok_frame + "</animation>"), "announces 3 frames"},
        {"no delay", book(anim_start + "<frame><image file=\"sheet.png\"/></frame></animation>"), "delay"},
        {"zero delay", book(anim_start + frame(0, 0) + "</animation>"), "delay"},
        {"delay not a number", book(anim_start + "<frame delay=\"4x\"><image file=\"sheet.png\"/></frame></animation>"), "4x"},
        {"delay too large", book(anim_start + "<frame delay=\"99999999999\"><image file=\"sheet.png\"/></frame></animation>"), "delay"},
        {"frame without image", book(anim_start + "<frame delay=\"1\"/></animation>"), "0 image(s) for 1 layer(s)"},
        {"image on a missing layer", book(anim_start + "<frame delay=\"1\"><image layer=\"1\" file=\"sheet.png\"/></frame></animation>"), "layer 1"},
        {"two images on a layer", book("<animation name=\"a\" layers=\"2\"><frame delay=\"1\"><image layer=\"1\" file=\"sheet.png\"/><image layer=\"1\" file=\"sheet.png\"/></frame></animation>"), "second image"},
        {"one image for two layers", book("<animation name=\"a\" layers=\"2\">" + ok_frame + "</animation>"), "1 image(s) for 2 layer(s)"},
        {"sound without channels", book("<animation name=\"a\" layers=\"1\"><frame delay=\"1\"><image file=\"sheet.png\"/><sound file=\"beep.wav\"/></frame></animation>"), "channel 0"},
        {"two sounds on a channel", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\"/><sound file=\"beep.wav\"/><sound channel=\"0\" file=\"beep.wav\"/></frame></animation>"), "second sound"},
        {"image without file", book(anim_start + "<frame delay=\"1\"><image/></frame></animation>"), "file"},
        {"missing image", book(anim_start + "<frame delay=\"1\"><image file=\"none.png\"/></frame></animation>"), "none.png"},
        {"image that is no image", book(anim_start + "<frame delay=\"1\"><image file=\"fake.png\"/></frame></animation>"), "fake.png"},
        {"missing sound", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\"/><sound file=\"none.ogg\"/></frame></animation>"), "none.ogg"},
        {"sound that is no sound", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\"/><sound file=\"fake.ogg\"/></frame></animation>"), "fake.ogg"},
        {"partial rectangle", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\" x=\"0\" y=\"0\"/></frame></animation>"), "rectangle needs"},
        {"rectangle past the image", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\" x=\"35\" y=\"0\" width=\"8\" height=\"8\"/></frame></animation>"), "goes past"},
        {"empty rectangle", book(anim_start + "<frame delay=\"1\"><image file=\"sheet.png\" x=\"0\" y=\"0\" width=\"0\" height=\"8\"/></frame></animation>"), "width"},
        {"path going up", book(anim_start + "<frame delay=\"1\"><image file=\"../secret.png\"/></frame></animation>"), "not inside"},
        {"path going up inside", book(anim_start + "<frame delay=\"1\"><image file=\"sub/../../secret.png\"/></frame></animation>"), "not inside"},
        {"absolute path", book(anim_start + "<frame delay=\"1\"><image file=\"" + (dir_ / "secret.png").string() + "\"/></frame></animation>"), "not inside"},
        {"the directory itself", book(anim_start + "<frame delay=\"1\"><image file=\".\"/></frame></animation>"), "not inside"},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE animation_book [<!ENTITY n \"a\">]>" + book("<animation name=\"&n;\" layers=\"1\">" + ok_frame + "</animation>").substr(39), "document type"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE animation_book [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><animation_book><animation name=\"&x;\" layers=\"1\">" + ok_frame + "</animation></animation_book>", "external entity"},
        {"external entity in content", "<?xml version=\"1.0\"?><!DOCTYPE animation_book [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><animation_book><animation name=\"a\" layers=\"1\">&x;" + ok_frame + "</animation></animation_book>", "document type"},
    };
    for (const Case& c : cases) {
        PIQ_Animation_book b = load(c.text);
        // EXPECT and not ASSERT, so one wrong case does not hide those after it.
        EXPECT_EQ(b, nullptr) << c.what;
        // A book that loads against expectation is freed, so that the loop can go on without
        // leaking it.
        if (b) PIQ_free_animation_book(b);
        const std::string error = PIQ_get_last_error();
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("book"), std::string::npos) << c.what << ": the error names the file: " << error;
    }
}

TEST_F(AnimationBook, ArgumentsThatAreMissingGiveNull)
{
    const std::string good = book("<animation name=\"a\" layers=\"1\">" + frame(0) + "</animation>");
    // Proves that book1.xml is good, so that the null results below come from the argument left
    // out and not from the text.
    PIQ_Animation_book b = load(good);
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    PIQ_free_animation_book(b);
    const std::string path = (dir_ / "books" / "book1.xml").string();
    EXPECT_EQ(PIQ_load_animation_book(nullptr, "x", "y"), nullptr);
    EXPECT_EQ(PIQ_load_animation_book(path.c_str(), nullptr, "y"), nullptr);
    EXPECT_EQ(PIQ_load_animation_book(path.c_str(), "x", nullptr), nullptr);
    // Neither "x" nor "y" is a directory of this test, yet the reason has to name the absent book.
    EXPECT_EQ(PIQ_load_animation_book((dir_ / "books" / "none.xml").string().c_str(), "x", "y"), nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("none.xml"), std::string::npos);
    // The images are looked for in the directory given, not next to the book.
    EXPECT_EQ(PIQ_load_animation_book(path.c_str(), (dir_ / "sounds").string().c_str(),
                                      (dir_ / "sounds").string().c_str()), nullptr);
}

TEST_F(AnimationBook, FaultyBooksLeaveStandardErrorAlone)
{
    const fs::path captured = dir_ / "stderr";
    // Text already waiting goes out before the switch, so it does not end up in the captured file.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    std::FILE* capture = std::fopen(captured.string().c_str(), "w");
    ASSERT_NE(capture, nullptr);
    // The descriptor itself is redirected, so the capture also takes what a library writes
    // straight to it, not just what goes through this stream.
    dup2(fileno(capture), STDERR_FILENO);
    // Covers a missing book, a cut-off document, an external DTD, a missing image and a file that
    // is no image. The results are kept and checked once standard error is back.
    PIQ_Animation_book results[] = {
        PIQ_load_animation_book((dir_ / "books" / "none.xml").string().c_str(), "x", "y"),
        load("<animation_book><animation"),
        load("<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>"),
        load(book("<animation name=\"a\" layers=\"1\"><frame delay=\"1\"><image file=\"none.png\"/></frame></animation>")),
        load(book("<animation name=\"a\" layers=\"1\"><frame delay=\"1\"><image file=\"fake.png\"/></frame></animation>")),
    };
    // Flushed while the descriptor still leads to the file; text left waiting would otherwise go
    // to the real standard error and escape the check.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(capture);
    for (PIQ_Animation_book b : results) EXPECT_EQ(b, nullptr);
    std::ifstream in(captured);
    // The default-made iterator marks the end of the stream, so this compares the whole file with
    // the empty string.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
}

TEST_F(AnimationBook, NamesAreLookedUpExactly)
{
    PIQ_Animation_book b = load(book("<animation name=\"walk\" layers=\"1\">" + frame(0) +
                                     "</animation><animation name=\"run fast\" layers=\"1\">" + frame(1) + "</animation>"));
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    EXPECT_NE(PIQ_get_animation_from_name(b, "walk"), nullptr);
    EXPECT_NE(PIQ_get_animation_from_name(b, "run fast"), nullptr);
    EXPECT_NE(PIQ_get_animation_from_name(b, "walk"), PIQ_get_animation_from_name(b, "run fast"));
    // Near misses: another case, a trailing blank, the beginning of "run fast", the empty name and
    // a name that is absent.
    for (const char* name : {"Walk", "walk ", "run", "", "jump"}) {
        EXPECT_EQ(PIQ_get_animation_from_name(b, name), nullptr) << name;
    }
    // This depends on "jump" being the last name of the loop, since the last failed lookup is the
    // one the error tells about.
    EXPECT_NE(std::string(PIQ_get_last_error()).find("jump"), std::string::npos);
    EXPECT_EQ(PIQ_get_animation_from_name(b, nullptr), nullptr);
    EXPECT_EQ(PIQ_get_animation_from_name(nullptr, "walk"), nullptr);
    PIQ_free_animation_book(b);
    // Freeing a null book must be accepted.
    PIQ_free_animation_book(nullptr);
}

TEST_F(AnimationBook, TheBookKeepsItsAnimationsEvenIfTheProgramTriesToFreeOne)
{
    PIQ_Animation_book b = load(book("<animation name=\"a\" layers=\"1\">" + frame(2) + "</animation>"));
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    PIQ_Animation a = PIQ_get_animation_from_name(b, "a");
    PIQ_free_animation(a);  // the book's: left alone
    // Looked up by name again after the attempt to free it. Drawing square 2 shows that both the
    // entry and its picture are still there.
    PIQ_Animation_player p = PIQ_create_animation_player(PIQ_get_animation_from_name(b, "a"));
    EXPECT_EQ(shown(p), 2);
    PIQ_free_animation_player(p);
    PIQ_free_animation_book(b);
}

TEST_F(AnimationBook, TheProgramsBookHoldsWalkAndRun)
{
    // These paths are relative, so the test has to run from the directory that holds data/.
    PIQ_Animation_book b = PIQ_load_animation_book("./data/configuration_files/animation_book.xml", "./data/images",
                                                   "./data/musics");
    ASSERT_NE(b, nullptr) << PIQ_get_last_error();
    for (const char* name : {"walk", "run"}) {
        PIQ_Animation a = PIQ_get_animation_from_name(b, name);
        ASSERT_NE(a, nullptr) << name;
        // Layer 0 is drawn and channel 0 sounds on the first frame.
        PIQ_Animation_player p = PIQ_create_animation_player(a);
        PIQ_turn_on_sound_of_animation_player(p, 0);
        // Played before any update, so the sound comes from the first frame, and exactly one
        // channel must be sounding.
        PIQ_play_sound_from_animation_player(p, 0);
        EXPECT_EQ(Mix_Playing(-1), 1) << name;
        // Silenced before the next name, or the count for "run" would include the sound of "walk".
        PIQ_stop_all_sounds();
        SDL_Surface* screen = SDL_GetVideoSurface();
        SDL_FillRect(screen, nullptr, 0);
        PIQ_draw_image_from_animation_player(p, 0, 0, 0);
        int inked = 0;
        // The screen was cleared to 0, so each pixel that is not 0 was drawn by the player. More
        // than 100 are asked for, so a few stray dots would not pass as a picture.
        for (int i = 0; i < screen->w * screen->h; ++i) inked += static_cast<Uint32*>(screen->pixels)[i] != 0;
        EXPECT_GT(inked, 100) << name;
        PIQ_free_animation_player(p);
    }
    PIQ_free_animation_book(b);
}

}  // namespace
