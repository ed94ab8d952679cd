// The learner's messages in both languages: the table gives every message
// in English and in French with the same values, the locale chooses, and
// the failures that beginners meet most are told where they happen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/messages.hpp"
#include "core/misuse.hpp"
#include "piq.h"

namespace {

using piq::messages::Id;

// The {n} of a pattern.
std::set<std::string> values_of(const std::string& pattern)
{
    std::set<std::string> found;
    for (std::size_t at = pattern.find('{'); at != std::string::npos; at = pattern.find('{', at + 1))
        found.insert(pattern.substr(at, 3));
    return found;
}

TEST(MessageTable, EveryMessageHasBothLanguagesWithTheSameValues)
{
    ASSERT_GT(piq::messages::table_size(), 0u);
    for (std::size_t i = 0; i < piq::messages::table_size(); ++i) {
        const piq::messages::Entry& e = piq::messages::table()[i];
        const std::string en = e.english, fr = e.french;
        EXPECT_EQ(static_cast<std::size_t>(e.id), i);
        EXPECT_FALSE(en.empty()) << fr;
        EXPECT_FALSE(fr.empty()) << en;
        EXPECT_EQ(values_of(en), values_of(fr)) << en << "\n" << fr;
        // A sentence is really translated (a fragment may be the same word,
        // as "animations").
        if (e.sentence) {
            EXPECT_NE(en, fr);
        }
        // French puts a space before its two-part punctuation.
        if (e.sentence)
            for (std::size_t at = fr.find_first_of(":?"); at != std::string::npos; at = fr.find_first_of(":?", at + 1))
                if (at > 0 && fr[at - 1] != ' ' && fr[at - 1] != ':') ADD_FAILURE() << "no space before '" << fr[at] << "' in: " << fr;
    }
}

// Sets the locale variables for one case, and puts them back.
class Locale {
public:
    Locale(const char* lc_all, const char* lc_messages, const char* lang)
    {
        set("LC_ALL", lc_all);
        set("LC_MESSAGES", lc_messages);
        set("LANG", lang);
    }
    ~Locale() { setenv("LC_ALL", "C", 1); }

private:
    static void set(const char* name, const char* value)
    {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
};

TEST(MessageLanguage, TheFirstLocaleVariableSetDecides)
{
    struct Case {
        const char *lc_all, *lc_messages, *lang;
        bool french;
    } cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", true},
        {nullptr, nullptr, "fr_CA", true},
        {nullptr, nullptr, "fr", true},
        {nullptr, "fr_BE.UTF-8", "en_GB.UTF-8", true},
        {"fr_CH.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
        {"C", nullptr, "fr_FR.UTF-8", false},
        {nullptr, "en_US.UTF-8", "fr_FR.UTF-8", false},
        {"", "", "fr_FR.UTF-8", true},  // empty counts as not set
        {nullptr, nullptr, "de_DE.UTF-8", false},
        {nullptr, nullptr, "frisian", true},  // the language code alone is looked at
        {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        Locale locale(c.lc_all, c.lc_messages, c.lang);
        EXPECT_EQ(piq::messages::french(), c.french)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(MessageReasons, TheStartOfAReasonIsTranslatedAndTheRestKept)
{
    Locale french(nullptr, nullptr, "fr_FR.UTF-8");
    struct Case {
        const char *english, *french;
    } cases[] = {
        {"no such file", "fichier introuvable"},
        {"permission denied", "permission refusée"},
        {"the audio is not started: PIQ_init_audio failed: cannot open the audio device: No device; on a machine "
         "without a sound card, SDL_AUDIODRIVER=dummy lets the program run in silence",
         "l'audio n'est pas démarré : PIQ_init_audio a échoué : impossible d'ouvrir le périphérique audio : No "
         "device ; sur une machine sans carte son, SDL_AUDIODRIVER=dummy permet au programme de tourner en silence"},
        // What the table does not know stays as the decoder said it.
        {"cannot decode the picture: Error reading the PNG file.", "cannot decode the picture: Error reading the PNG file."},
        // A fragment is only translated as a whole word.
        {"no such filesystem", "no such filesystem"},
    };
    for (const Case& c : cases) EXPECT_EQ(piq::messages::reason(c.english), c.french);
}

// Windows: '\\' between the parts too, and names that differ only in case
// are the same file.
constexpr bool windows = std::filesystem::path::preferred_separator == '\\';

std::filesystem::path utf8_path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

TEST(NearestExistingFile, EachPartIsCorrectedToTheClosestNameOfItsFolder)
{
    // From the run directory, which holds data/images/creature.png.
    const std::string cwd = PIQ_get_current_directory();
    struct Case {
        std::string given, nearest;
    } cases[] = {
        {"data/image/creature.png", "data/images/creature.png"},
        {"./data/image/creature.png", "./data/images/creature.png"},
        {"data/images/creatur.png", "data/images/creature.png"},
        // Another case is another name, but on Windows, where it opens.
        {"data/images/Creature.png", windows ? "" : "data/images/creature.png"},
        {"Data/Images/creature.png", windows ? "" : "data/images/creature.png"},
        // From the root (and a drive on Windows), kept as written.
        {cwd + "/data/image/creature.png", cwd + "/data/images/creature.png"},
        {"data/musics/walk.ogg", ""},                  // exists: nothing to suggest
        {"data/images/dragon.png", ""},                // nothing close
        {"elsewhere/images/creature.png", ""},         // a folder with nothing close
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(piq::misuse::nearest_existing(c.given), c.nearest) << c.given;
    // Windows' own separator, kept where it was written.
    const Case backslashed[] = {
        {"data\\image\\creature.png", "data\\images\\creature.png"},
        {".\\data/image\\creatur.png", ".\\data/images\\creature.png"},
    };
    for (const Case& c : backslashed)
        EXPECT_EQ(piq::misuse::nearest_existing(c.given), windows ? c.nearest : "") << c.given;
}

TEST(NearestExistingFile, NamesInUtf8AreReadAndSuggestedAsWritten)
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/piq_nearest_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string d = pattern;
    // A folder whose names are beyond any one code page.
    fs::create_directories(utf8_path(d + "/Mes images été"));
    for (const char* name : {"/Mes images été/créature.png", "/Mes images été/日本語.png"})
        std::ofstream(utf8_path(d + name)) << "x";
    const struct {
        std::string given, nearest;
    } cases[] = {
        {d + "/Mes image été/créature.png", d + "/Mes images été/créature.png"},
        {d + "/Mes images eté/creature.png", d + "/Mes images été/créature.png"},
        {d + "/Mes images été/日本语.png", d + "/Mes images été/日本語.png"},
        {d + "/Mes images été/créature.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(piq::misuse::nearest_existing(c.given), c.nearest) << c.given;
    fs::remove_all(utf8_path(d));
}

// The beginner's mistakes, each told once, in English and in French.
struct Mistake {
    const char* what;
    std::function<void()> run;
    std::function<std::string(const std::string& cwd)> english, french;
};

std::string told(const std::function<void()>& run, const char* lang)
{
    Locale locale(nullptr, nullptr, lang);
    setenv("LC_ALL", "", 1);
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

TEST(BeginnersMistakes, EachIsToldOnceWhereItHappensInTheLocalesLanguage)
{
    const std::string cwd = PIQ_get_current_directory();
    const Mistake mistakes[] = {
        {"an image from a wrong folder, drawn twice",
         [] {
             PIQ_create_window("m", "m", 32, 32);
             PIQ_Image image = PIQ_load_image("data/image/creature.png");
             PIQ_draw_image(image, 0, 0);
             PIQ_draw_image(image, 0, 0);
             PIQ_free_image(image);  // null is fine to free: not told
             PIQ_free_window();
         },
         [](const std::string& d) {
             return "PIQ: PIQ_draw_image was given NULL, which PIQ_load_image gave for \"data/image/creature.png\": "
                    "no such file (working directory: " + d + "); nothing was drawn. Did you mean "
                    "data/images/creature.png?\n";
         },
         [](const std::string& d) {
             return "PIQ: PIQ_draw_image a reçu NULL, que PIQ_load_image a donné pour « data/image/creature.png » : "
                    "fichier introuvable (dossier de travail : " + d + ") ; rien n'a été dessiné. Vouliez-vous dire "
                    "data/images/creature.png ?\n";
         }},
        {"a font that is nowhere near, written with",
         [] {
             PIQ_create_window("m", "m", 32, 32);
             PIQ_Font font = PIQ_load_font("nulle_part.ttf", 12);
             PIQ_draw_text_with_font(0, 0, "a", font, PIQ_COLOR_WHITE);
             PIQ_free_window();
         },
         [](const std::string& d) {
             return "PIQ: PIQ_draw_text_with_font was given NULL, which PIQ_load_font gave for "
                    "\"nulle_part.ttf\": no such file (working directory: " + d + "); nothing was drawn. Check the "
                    "file's name and the folder the program is started from, and test what PIQ_load_font returns.\n";
         },
         [](const std::string& d) {
             return "PIQ: PIQ_draw_text_with_font a reçu NULL, que PIQ_load_font a donné pour "
                    "« nulle_part.ttf » : fichier introuvable (dossier de travail : " + d + ") ; rien n'a été dessiné. "
                    "Vérifiez le nom du fichier et le dossier d'où le programme est lancé, et testez ce que "
                    "PIQ_load_font renvoie.\n";
         }},
        {"a sound loaded before PIQ_init_audio, then played",
         [] {
             PIQ_Sound sound = PIQ_load_sound("data/musics/walk.ogg");
             PIQ_play_sound(sound, 1.0f);  // the same mistake: told once
         },
         [](const std::string&) {
             return std::string("PIQ: PIQ_load_sound was called before PIQ_init_audio: it returned NULL. Call "
                                "PIQ_init_audio first, and check that it returns 0.\n");
         },
         [](const std::string&) {
             return std::string("PIQ: PIQ_load_sound a été appelée avant PIQ_init_audio : elle a renvoyé NULL. "
                                "Appelez d'abord PIQ_init_audio, et vérifiez qu'elle renvoie 0.\n");
         }},
        {"a music played after PIQ_free_audio",
         [] {
             ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
             PIQ_Music music = PIQ_load_music("data/musics/walk.ogg");
             PIQ_free_audio();
             PIQ_play_music(music, 1.0f, 0);
             PIQ_free_music(music);
         },
         [](const std::string&) {
             return std::string("PIQ: PIQ_play_music was called while the audio is closed (after PIQ_free_audio): "
                                "nothing was played. Call PIQ_init_audio first.\n");
         },
         [](const std::string&) {
             return std::string("PIQ: PIQ_play_music a été appelée alors que l'audio est fermé (après "
                                "PIQ_free_audio) : rien n'a été joué. Appelez d'abord PIQ_init_audio.\n");
         }},
        {"a drawing before the window (an older message, from the same table)",
         [] { PIQ_draw_point(1, 1, PIQ_COLOR_RED); },
         [](const std::string&) {
             return std::string("PIQ: PIQ_draw_point was called after PIQ_free_window: nothing was drawn. Call it "
                                "before freeing the window, or create a new one.\n");
         },
         [](const std::string&) {
             return std::string("PIQ: PIQ_draw_point a été appelée après PIQ_free_window : rien n'a été dessiné. "
                                "Appelez-la avant de libérer la fenêtre, ou créez-en une nouvelle.\n");
         }},
    };
    for (const Mistake& m : mistakes) {
        EXPECT_EQ(told(m.run, "en_US.UTF-8"), m.english(cwd)) << m.what;
        EXPECT_EQ(told(m.run, "fr_FR.UTF-8"), m.french(cwd)) << m.what;
    }
}

// A device that cannot open: PIQ_init_audio writes nothing (a program may
// say it in its own words) and its reason says what to try; a sound loaded
// all the same is told where its null is played, with that reason.
TEST(AudioDeviceThatCannotOpen, ItsReasonSaysWhatToTryAndItsNullIsToldWhereUsed)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const std::string err = told(
        [] {
            EXPECT_NE(PIQ_init_audio(), 0);
            EXPECT_NE(std::string(PIQ_get_last_error()).find("SDL_AUDIODRIVER=dummy"), std::string::npos);
            PIQ_Sound sound = PIQ_load_sound("data/musics/walk.ogg");
            PIQ_play_sound(sound, 1.0f);
        },
        "fr_FR.UTF-8");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    const std::string start = "PIQ: PIQ_play_sound a reçu NULL, que PIQ_load_sound a donné pour "
                              "« data/musics/walk.ogg » : l'audio n'est pas démarré : PIQ_init_audio a échoué : "
                              "impossible d";  // de démarrer l'audio, or d'ouvrir le périphérique, as SDL decides
    EXPECT_EQ(err.substr(0, start.size()), start);
    EXPECT_NE(err.find(" ; sur une machine sans carte son, SDL_AUDIODRIVER=dummy permet au programme de tourner en "
                       "silence (dossier de travail : "),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

}  // namespace
