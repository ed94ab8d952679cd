// about_panel: the notice about the library, its exact text, its size in
// the window, keys that change nothing, and Escape that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.hpp"
#include "reference_picture.hpp"
#include "window_gone.hpp"

namespace {

const char* const title = "beginner - 10 - library informations";

// The notice, with its six places for the library's texts.
const std::string notice_template =
    "Nom de la librairie : %s\nVersion : %s\nLicence : %s\n"
    "Addresse internet où se trouve le code source de la librairie :\n    %s\n\n"
    "Cette librairie est distibuée sous le terme de la licence %s. Vous trouverez une\n"
    "copie de cette licence dans le fichier gpl.txt du répertoire courant.\n\n"
    "La licence %s garantit à l'utilisateur les droits suivants :\n"
    "    1. La liberté d'exécuter le logiciel, pour n'importe quel usage ;\n"
    "    2. La liberté d'étudier le fonctionnement d'un programme et de l'adapter \n"
    "        à ses besoins, ce qui passe par l'accès aux codes sources ;\n"
    "    3. La liberté de redistribuer des copies ;\n"
    "    4. La liberté de rendre publiques des versions modifiées pour en faire \n"
    "       bénéficier la communauté.\n\n"
    "La licence GPL impose aussi quelques devoirs. Par exemple, si vous distribuez un\n"
    " programme utilisant PIQ, vous devez le faire sous une licence compatible GPL.";

// Fills the six %s in order: name, version, licence, web address, then the licence twice more. The
// arguments must follow the order of the template, since nothing but position links a text to its
// place. snprintf cuts a result longer than 4999 bytes instead of writing past the buffer.
std::string notice()
{
    char message[5000];
    std::snprintf(message, sizeof message, notice_template.c_str(), PIQ_get_package_name(),
                  PIQ_get_version(), PIQ_get_licence(), PIQ_get_web_distribution(),
                  PIQ_get_licence(), PIQ_get_licence());
    return message;
}

// The expected window, drawn from the same notice() text that the fit test measures. The corner
// (10, 10) and the size 9 are repeated in that test, so a change here has to be made there too.
harness::Image screen()
{
    std::string text = notice();
    return reference::draw(640, 480, [&] {
        PIQ_draw_adapted_text_box(10, 10, text.c_str(), 9, reference::black(), reference::green(),
                                  reference::black(), PIQ_TEXT_LEFT);
    });
}

// The text of the string literals that follow one another from the first one
// that starts with `start` in a C++ source (escapes decoded).
std::string literal_from_source(const std::string& source, const std::string& start)
{
    // The search includes the opening quote, so `at` rests on it and the loop below can start
    // there. The same words inside a longer literal do not match.
    std::size_t at = source.find("\"" + start);
    if (at == std::string::npos) return "";
    std::string text;
    // One turn per literal. Blanks and line ends between two literals are skipped, so adjacent
    // ones are joined as the compiler joins them; the first other character, such as a semicolon,
    // ends the text.
    while (at < source.size() && source[at] == '"') {
        for (++at; at < source.size() && source[at] != '"'; ++at) {
            if (source[at] != '\\') {
                text += source[at];
                continue;
            }
            // Only n and t are translated; any other escaped character stands for itself, so an
            // escaped quote is added to the text and does not end the literal.
            char e = source[++at];
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        ++at;  // the closing quote
        while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at]))) ++at;
    }
    return text;
}

TEST(AboutPanel, TheNoticeIsTheExactTemplate)
{
    // Counts bytes before filling: each %s weighs two, and an accented letter more than one in
    // UTF-8.
    EXPECT_EQ(notice_template.size(), 884u);
    // The trailing spaces of two lines cannot be seen on screen: read them
    // in the program's source.
    std::ifstream in(std::string(PIQ_SOURCE_DIR) + "/beginner/about_panel.cpp");
    // Stops here, as an unread source would give an empty literal and a misleading difference
    // below.
    ASSERT_TRUE(in) << "cannot read the program's source";
    std::stringstream source;
    source << in.rdbuf();
    EXPECT_EQ(literal_from_source(source.str(), "Nom de la librairie"), notice_template);

    // The licence stands in its three places.
    std::string text = notice();
    std::string licence = PIQ_get_licence();
    // The words around each licence tell the three places apart; searching for the licence alone
    // would succeed with just one of them filled.
    EXPECT_NE(text.find("Licence : " + licence + "\n"), std::string::npos);
    EXPECT_NE(text.find("sous le terme de la licence " + licence + ". Vous"), std::string::npos);
    EXPECT_NE(text.find("La licence " + licence + " garantit"), std::string::npos);
    EXPECT_NE(text.find("\n    " + std::string(PIQ_get_web_distribution()) + "\n"), std::string::npos);
}

TEST(AboutPanel, TheNoticeBoxFitsInTheWindow)
{
    int width = 0, height = 0;
    PIQ_get_size_of_adapted_text_box(notice().c_str(), 9, &width, &height);
    std::printf("notice box: %d x %d at (10, 10)\n", width, height);
    // The box starts at 10, so a width of 630 still fits and 631 does not; likewise 470 for the
    // height.
    EXPECT_LE(10 + width, 640);
    EXPECT_LE(10 + height, 480);
}

TEST(AboutPanel, ShowsTheNoticeUntilEscape)
{
    harness::Started started("about_panel", {title, "library informations"});
    harness::Program& p = started.p;
    harness::Image expected = screen();
    ASSERT_TRUE(reference::wait_picture(p, expected));

    // Other keys are read and ignored, modifiers and mouse included.
    for (const char* key : {"a", "Return", "space", "q", "F1", "Shift_L", "Control_L"}) p.tap(key);
    p.click(300, 300);
    EXPECT_TRUE(reference::still_picture(p, expected));
    EXPECT_TRUE(p.running());

    // Taken before the key is sent, so the delay measured includes the sending.
    auto pressed = std::chrono::steady_clock::now();
    p.tap("Escape");
    double gone = window::gone_after(p, pressed);
    // A negative delay means the window never went, and would pass the upper bound below by
    // itself.
    EXPECT_GE(gone, 0) << "the window is still there";
    EXPECT_LT(gone, 1.0);
    harness::Result r = p.wait(10);
    EXPECT_CLEAN_EXIT(r);
}

TEST(AboutPanel, EscapeWithShiftHeldIsStillEscape)
{
    harness::Started started("about_panel", {title, "library informations"});
    harness::Program& p = started.p;
    // Shift is never released, so Escape arrives with the modifier down.
    p.key_down("Shift_L");
    p.tap("Escape");
    harness::Result r = p.wait(5);
    // Checked apart from the status, to tell a program that ignored the key from one that ended
    // badly.
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
}

TEST(AboutPanel, ClosingTheWindowEndsIt)
{
    harness::Started started("about_panel", {title, "library informations"});
    harness::Program& p = started.p;
    // No key is sent in this test, so the exit has to come from the closing alone.
    p.close();
    harness::Result r = p.wait(5);
    EXPECT_CLEAN_EXIT(r);
}

}  // namespace
