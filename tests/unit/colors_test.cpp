// The table of named colours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "piq.h"

namespace {

// Checks the named colours by expanding one macro table twice, once into names with their
// components and once into the packed constants. Both vectors come from the same table, so an
// index means the same colour in each. One test pins the size and chosen positions; the other
// walks all the entries for name rules and opacity.
struct Named {
    std::string name;
    int r, g, b;
};

#define PIQ_TEST_ENTRY(NAME, R, G, B) {"PIQ_COLOR_" #NAME, R, G, B},
const std::vector<Named> table = {PIQ_COLOR_TABLE(PIQ_TEST_ENTRY)};
#define PIQ_TEST_CONSTANT(NAME, R, G, B) PIQ_COLOR_##NAME,
// Token pasting uses the real constant, so a constant that disagrees with its table row shows up
// against PIQ_rgba.
const std::vector<PIQ_Color> constants = {PIQ_COLOR_TABLE(PIQ_TEST_CONSTANT)};

TEST(ColourTable, HasTheX11EntriesInOrderWithoutDistributionAdditions)
{
    ASSERT_EQ(table.size(), 752u);
    EXPECT_EQ(PIQ_COLOR_COUNT, 752);
    struct Row {
        std::size_t index;
        const char* name;
        int r, g, b;
    } rows[] = {
        {0, "PIQ_COLOR_SNOW", 255, 250, 250},        {1, "PIQ_COLOR_GHOST_WHITE", 248, 248, 255},
        {2, "PIQ_COLOR_GHOSTWHITE", 248, 248, 255},  {26, "PIQ_COLOR_LEMONCHIFFON", 255, 250, 205},
        {27, "PIQ_COLOR_SEASHELL", 255, 245, 238},   {28, "PIQ_COLOR_HONEYDEW", 240, 255, 240},
        {39, "PIQ_COLOR_WHITE", 255, 255, 255},      {40, "PIQ_COLOR_BLACK", 0, 0, 0},
        {475, "PIQ_COLOR_RED4", 139, 0, 0},          {476, "PIQ_COLOR_DEEPPINK1", 255, 20, 147},
        {552, "PIQ_COLOR_GRAY8", 20, 20, 20},        {553, "PIQ_COLOR_GREY8", 20, 20, 20},
        {750, "PIQ_COLOR_LIGHT_GREEN", 144, 238, 144}, {751, "PIQ_COLOR_LIGHTGREEN", 144, 238, 144},
    };
    for (const Row& row : rows) {
        const Named& n = table[row.index];
        EXPECT_EQ(n.name, row.name) << row.index;
        EXPECT_EQ(n.r, row.r) << row.name;
        EXPECT_EQ(n.g, row.g) << row.name;
        EXPECT_EQ(n.b, row.b) << row.name;
        EXPECT_EQ(constants[row.index], PIQ_rgba(row.r, row.g, row.b, 255)) << row.name;
    }
}

TEST(ColourTable, NamesAreUniqueUpperCaseAndEveryColourIsOpaque)
{
    std::set<std::string> names;
    int with_underscore = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& name = table[i].name;
        EXPECT_TRUE(names.insert(name).second) << name;
        // "PIQ_COLOR_" is 10 characters long, so PIQ_COLOR_RED4 leaves RED4; the underscore count
        // below then ignores the prefix's own underscores.
        std::string suffix = name.substr(10);
        with_underscore += suffix.find('_') != std::string::npos;
        for (char c : suffix) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << name;
        EXPECT_EQ(constants[i], PIQ_rgba(table[i].r, table[i].g, table[i].b, 255)) << name;
        // Alpha is the lowest byte of a packed colour: snow is 0xFFFAFAFF.
        EXPECT_EQ(constants[i] & 0xFF, 255u) << name;
    }
    EXPECT_EQ(with_underscore, 95);
}

}  // namespace
