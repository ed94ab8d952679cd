// settings_dump, run as a user runs it, on a table of documents placed
// where it reads its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "harness.hpp"

namespace fs = std::filesystem;

namespace {

// Relative to the directory that prepare receives. cannot_load spells the same path out again with
// a leading "./", so the two have to change together.
const char* const settings = "data/configuration_files/informations.xml";

const std::string e1 =
    "Le fichier XML n'est pas valide, l'élément /informations/nom_programme est manquant.\n";
// One message covers both an absent year and one that is not an integer, so four cases share it.
// By then the title line is already on standard output.
const std::string e2 =
    "Le fichier XML n'est pas valide, l'élément /informations/annee_production est manquant ou ne "
    "contient pas d'entier.\n";
const std::string e3 =
    "Le fichier XML n'est pas valide, l'élément /informations/reel_prefere est manquant ou ne "
    "contient pas de réel.\n";
// i is an XPath position, which counts from 1 and only among the femme entries: e4(2) names
// ami[@sexe='femme'][2].
std::string e4(int i)
{
    return "Le fichier XML n'est pas valide, l'élément /informations/amis/ami[@sexe='femme'][" +
           std::to_string(i) + "] est manquant.\n";
}
// Expected alike for a missing file, plain text and a document cut short, each time with nothing
// on standard output.
const std::string cannot_load =
    "It was impossible to load the file ./data/configuration_files/informations.xml.\n";

// A document of the expected structure, with each part replaceable.
struct Parts {
    std::string title = "<nom_programme>Essai</nom_programme>";
    std::string year = "<annee_production>2012</annee_production>";
    std::string real = "<reel_prefere>3.5</reel_prefere>";
    // A homme stands between the two femmes, so Zoé is the third ami but the second femme; a
    // listing that ignored sexe would show Paul.
    std::string friends =
        "<amis><ami sexe='femme'>Anne</ami><ami sexe='homme'>Paul</ami><ami sexe='femme'>Zoé</ami></amis>";
};
// The parts go in as raw XML, unescaped, so a case can empty one, rename its element or put
// several elements in it. With no argument the document is the valid one.
std::string document(const Parts& p = {})
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<informations>\n" + p.title + "\n" + p.year + "\n" + p.real +
           "\n" + p.friends + "\n</informations>\n";
}

// What is printed before the list of friends for the default parts. The blanks before the newlines
// count, since outputs are compared exactly.
const std::string values = "Titre : Essai\nAnnee de production : 2012 \nMon réel préféré : 3.500000 \n";

// The table fills this by position, so the order of the fields matters.
struct Case {
    const char* what;
    std::optional<std::string> content;  // the settings file; nullopt: the copied one
    // Applied before content is written: a case that set both would end up with a file again.
    bool remove = false;                 // no settings file at all
    std::string out, err;
    int status;
};

}  // namespace

TEST(SettingsDump, TableOfDocuments)
{
    // Where a document fails, out holds the lines printed before the error, which pins the order
    // of the checks: title, year, real, friends. -0.1234567 is expected rounded to six decimals,
    // -0.123457. The unclosed document keeps 80 bytes: 39 of XML declaration, 15 of opening root
    // line and 26 of title, so it stops inside the closing tag, at "</nom_".
    const std::vector<Case> cases = {
        {"the committed document", std::nullopt, false,
         "Titre : Lecteur de réglages XML\n"
         "Annee de production : 2012 \n"
         "Mon réel préféré : 3.500000 \n"
         "Mes copines sont : \n"
         "    - Amélie \n"
         "    - Chloé \n"
         "    - Élodie \n",
         "", 0},
        {"normal", document(), false, values + "Mes copines sont : \n    - Anne \n    - Zoé \n", "", 0},
        {"no femme", document({.friends = "<amis><ami sexe='homme'>Paul</ami><ami>Lou</ami></amis>"}), false,
         values + "Mes copines sont : \n", "", 0},
        {"no amis at all", document({.friends = ""}), false, values + "Mes copines sont : \n", "", 0},
        {"other elements and attributes are ignored",
         document({.title = "<nom_programme lang='fr'>Essai</nom_programme><version>2</version>",
                   .friends = "<amis n='3'><ami sexe='femme' age='30'>Anne</ami><copain>Léo</copain>"
                  "<ami sexe='Femme'>Pas elle</ami><ami sexe='femme'>Zoé</ami></amis>"}),
         false, values + "Mes copines sont : \n    - Anne \n    - Zoé \n", "", 0},
        {"blanks around the numbers",
         document({.year = "<annee_production>\n  2012\n</annee_production>", .real = "<reel_prefere> 3.5 </reel_prefere>"}),
         false, values + "Mes copines sont : \n    - Anne \n    - Zoé \n", "", 0},
        {"six decimals, negative values",
         document({.year = "<annee_production>-44</annee_production>",
                   .real = "<reel_prefere>-0.1234567</reel_prefere>",
                   .friends = ""}),
         false, "Titre : Essai\nAnnee de production : -44 \nMon réel préféré : -0.123457 \nMes copines sont : \n",
         "", 0},
        {"missing title", document({.title = "<titre>Essai</titre>"}), false, "", e1, 1},
        {"year not an integer", document({.year = "<annee_production>deux mille</annee_production>"}), false,
         "Titre : Essai\n", e2, 1},
        {"year a real", document({.year = "<annee_production>2012.5</annee_production>"}), false, "Titre : Essai\n",
         e2, 1},
        {"year beyond int", document({.year = "<annee_production>99999999999</annee_production>"}), false,
         "Titre : Essai\n", e2, 1},
        {"missing year", document({.year = "<annee>2012</annee>"}), false, "Titre : Essai\n", e2, 1},
        {"real not a number", document({.real = "<reel_prefere>trois</reel_prefere>"}), false,
         "Titre : Essai\nAnnee de production : 2012 \n", e3, 1},
        {"real with a comma", document({.real = "<reel_prefere>3,5</reel_prefere>"}), false,
         "Titre : Essai\nAnnee de production : 2012 \n", e3, 1},
        {"missing real", document({.real = ""}), false, "Titre : Essai\nAnnee de production : 2012 \n", e3, 1},
        // Two lists: the count sees both friends, but [2] asks for the second
        // femme inside one list, which neither has.
        {"femme in two lists",
         document({.friends = "<amis><ami sexe='femme'>Anne</ami></amis><amis><ami sexe='femme'>Zoé</ami></amis>"}),
         false, values + "Mes copines sont : \n    - Anne \n", e4(2), 1},
        {"missing file", std::nullopt, true, "", cannot_load, 1},
        {"not XML", std::string("Titre : Essai\n"), false, "", cannot_load, 1},
        {"unclosed element", document().substr(0, 80), false, "", cannot_load, 1},
    };
    for (const Case& c : cases) {
        harness::Options options;
        // Capturing c by reference is enough, as options lives no longer than this turn of the
        // loop.
        options.prepare = [&c](const std::string& dir) {
            fs::path file = fs::path(dir) / settings;
            if (c.remove) fs::remove(file);
            // The temporary stream closes at the end of this statement, so the text is flushed to
            // disk before prepare returns.
            if (c.content) std::ofstream(file, std::ios::binary | std::ios::trunc) << *c.content;
        };
        harness::Result r = harness::run_console("settings_dump", options, 20);
        // EXPECT rather than ASSERT, so one failing document does not hide the results of those
        // after it; c.what tells which one it was.
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.signal, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
    }
}
