// location_probe, run as a user runs it, from directories with and without
// the sprite sheet it tests for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness.hpp"

namespace fs = std::filesystem;

namespace {

// What stands at the sheet's path when the program starts; NO_DATA takes away the whole data
// directory, not just the sheet.
enum class Sheet { FILE, MISSING, DIRECTORY, NO_DATA };

struct Case {
    const char* what;
    Sheet sheet;
    std::string home, tmpdir;
};

}  // namespace

TEST(LocationProbe, LinesFollowTheDirectoryAndTheEnvironment)
{
    // The expected lines repeat both variables unchanged, so the accents of /root/élève and the
    // final slash of /tmp/ must come through as they are.
    const std::vector<Case> cases = {
        {"with the sheet", Sheet::FILE, "/home/apprenti", "/var/tmp/essai"},
        {"without the sheet", Sheet::MISSING, "/home/apprenti", "/var/tmp/essai"},
        {"a directory in its place", Sheet::DIRECTORY, "/root/élève", "/tmp/"},
        {"no data at all", Sheet::NO_DATA, "/h", "/t"},
    };
    // The inner "./" is deliberate in the comparison: the expected lines keep the path as spelled,
    // not normalised.
    const std::string path = "./data/images/./creature.png";
    for (const Case& c : cases) {
        std::string dir;
        harness::Options options;
        options.env = {{"HOME", c.home}, {"TMPDIR", c.tmpdir}};
        // Fills dir for the expected text below, with symbolic links resolved; it captures locals
        // by reference, so it must run within this iteration.
        options.prepare = [&](const std::string& d) {
            dir = fs::canonical(d).string();
            fs::path sheet = fs::path(d) / "data/images/creature.png";
            fs::create_directories(sheet.parent_path());
            // Clears a file or a directory alike and accepts an absent one, so MISSING needs no
            // further step.
            fs::remove_all(sheet);
            if (c.sheet == Sheet::FILE) std::ofstream(sheet) << "sheet";
            if (c.sheet == Sheet::DIRECTORY) fs::create_directory(sheet);
            if (c.sheet == Sheet::NO_DATA) fs::remove_all(fs::path(d) / "data");
        };
        harness::Result r = harness::run_console("location_probe", options, 20);
        // An empty dir means that prepare did not run, and the expected lines would be built on
        // nothing.
        ASSERT_FALSE(dir.empty());

        std::string expected = "\n";
        expected += "Répertoire courant : " + dir + " \n";
        expected += "Répertoire temporaire : " + c.tmpdir + "\n";
        expected += "Répertoire personnel : " + c.home + "\n";
        // A directory counts as existing, so DIRECTORY expects "existe", then not a file, then a
        // directory.
        expected += c.sheet == Sheet::FILE || c.sheet == Sheet::DIRECTORY ? "Le chemin " + path + " existe.\n"
                                                                          : "Le chemin " + path + " n'existe pas.i\n";
        expected += c.sheet == Sheet::FILE ? path + " est un fichier.\n" : path + " n'est pas un fichier.\n";
        expected += c.sheet == Sheet::DIRECTORY ? path + " est un répertoire.\n" : path + " n'est pas un repertoire.\n";
        expected += path + " est un chemin relatif.\n";
        // Plain joining: from /tmp/x this gives /tmp/x/./data/images/./creature.png.
        expected += dir + "/" + path + " est un chemin absolu.\n";
        expected += "Dans la chemin précédent,\n";
        expected += "La chaîne de texte se trouvant après le dernier séparateur / est : creature.png\n";
        // Cutting that path before its last slash leaves the inner "." at the end.
        expected += "La chaîne de texte s'étendant jusqu'au dernier séparateur / est : " + dir +
                    "/./data/images/.\n";
        expected += "\n";

        EXPECT_CLEAN_EXIT(r, expected) << c.what;
    }
}
