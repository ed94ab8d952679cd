// Text and text boxes: measured sizes against drawn pixels, justification,
// placement, clipping, the cache of rendered strings.
#include <climits>
#include <string>

#include "text/text.hpp"
#include "window_fixture.hpp"

namespace {

constexpr PIQ_Color white = 0xFFFFFFFFu, black = 0x000000FFu, red = 0xFF0000FFu;

class Text : public WindowTest {
protected:
    static constexpr int width = 320, height = 200;
    void SetUp() override { PIQ_create_window("test", "test", width, height); }

    static int inked_in(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += rgb(x, y) != 0;
        return n;
    }
    // Leftmost and rightmost inked column in a band of rows; -1 when none.
    static std::pair<int, int> ink_columns(int y0, int y1, int x0 = 0, int x1 = width)
    {
        int lo = -1, hi = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (rgb(x, y) != 0) {
                    if (lo < 0) lo = x;
                    hi = x;
                    break;
                }
        return {lo, hi};
    }
};

TEST_F(Text, MeasuredSizeHoldsTheDrawnText)
{
    for (const char* s : {"Bonjour !", "Temps écoulé : 42 ms", "gj|ÂÉ", "W"}) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        int w = 0, h = 0;
        PIQ_get_size_of_text(s, &w, &h);
        EXPECT_EQ(h, 15) << s;
        PIQ_draw_text(20, 30, s, white);
        int total = inked_in(0, 0, width, height);
        EXPECT_GT(total, 0) << s;
        EXPECT_EQ(inked_in(20, 30, 20 + w, 30 + h), total) << s << ": ink outside the measured box";
        // And the box is not much larger than the ink.
        auto [lo, hi] = ink_columns(30, 30 + h);
        EXPECT_LE(lo - 20, 2) << s;
        EXPECT_LE(20 + w - 1 - hi, 2) << s;
    }
}

TEST_F(Text, EmptyAndNullTextsAreOneLineHighAndDrawNothing)
{
    int w = -1, h = -1;
    PIQ_get_size_of_text("", &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 15);
    PIQ_get_size_of_text(nullptr, &w, &h);
    EXPECT_EQ(w, 0);
    PIQ_get_size_of_text("x", nullptr, nullptr);
    PIQ_draw_text(5, 5, "", white);
    PIQ_draw_text(5, 5, nullptr, white);
    PIQ_draw_text(5, 5, "invisible", PIQ_rgba(255, 255, 255, 0));
    EXPECT_EQ(inked_in(0, 0, width, height), 0);
}

TEST_F(Text, MalformedUtf8IsDrawnWithoutHarm)
{
    const char bad[] = {'a', '\xC3', '\0'};
    const char worse[] = {'\xFF', '\xFE', 'b', '\xE2', '\x82', '\0'};
    int w1 = 0, w2 = 0;
    PIQ_get_size_of_text(bad, &w1, nullptr);
    PIQ_get_size_of_text(worse, &w2, nullptr);
    EXPECT_GT(w1, 0);
    EXPECT_GT(w2, 0);
    PIQ_draw_text(5, 5, bad, white);
    PIQ_draw_text(5, 25, worse, white);
    EXPECT_GT(inked_in(0, 0, width, height), 0);
}

TEST_F(Text, AdaptedBoxIsExactlyTheMeasuredSize)
{
    const char* s = "Exemple de boîte\ns'adapte\n\nà la taille.";
    for (int interline : {0, 3, 9}) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        int w = 0, h = 0;
        PIQ_get_size_of_adapted_text_box(s, interline, &w, &h);
        EXPECT_EQ(h, 4 * 15 + 3 * interline + 8);
        PIQ_draw_adapted_text_box(10, 12, s, interline, red, white, black, PIQ_TEXT_LEFT);
        for (int x = 10; x < 10 + w; ++x) {
            EXPECT_EQ(rgb(x, 12), 0xFF0000u);
            EXPECT_EQ(rgb(x, 12 + h - 1), 0xFF0000u);
        }
        for (int y = 12; y < 12 + h; ++y) {
            EXPECT_EQ(rgb(10, y), 0xFF0000u);
            EXPECT_EQ(rgb(10 + w - 1, y), 0xFF0000u);
        }
        int total = inked_in(0, 0, width, height);
        EXPECT_EQ(inked_in(10, 12, 10 + w, 12 + h), total);
    }
}

TEST_F(Text, LinesAreJustifiedInsideTheBox)
{
    const char* s = "une ligne assez longue\ncourte";
    int long_w = 0, short_w = 0, box_w = 0;
    PIQ_get_size_of_text("une ligne assez longue", &long_w, nullptr);
    PIQ_get_size_of_text("courte", &short_w, nullptr);
    PIQ_get_size_of_adapted_text_box(s, 5, &box_w, nullptr);
    EXPECT_EQ(box_w, long_w + 8);
    // Second line's rows: padding 4, one line of 15 and the interline of 5.
    const int row0 = 10 + 4 + 15 + 5, row1 = row0 + 15;
    struct Case {
        PIQ_Text_justification j;
        int expected_left;  // where the short line's box starts
    } cases[] = {{PIQ_TEXT_LEFT, 14}, {PIQ_TEXT_CENTER, 14 + (long_w - short_w) / 2},
                 {PIQ_TEXT_RIGHT, 14 + long_w - short_w}};
    for (const Case& c : cases) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        PIQ_draw_adapted_text_box(10, 10, s, 5, black, white, black, c.j);
        auto [lo, hi] = ink_columns(row0, row1);
        EXPECT_GE(lo, c.expected_left) << c.j;
        EXPECT_LE(lo, c.expected_left + 2) << c.j;
        EXPECT_LE(hi, c.expected_left + short_w - 1) << c.j;
    }
}

TEST_F(Text, FixedBoxPlacesTheBlockAndClipsWhatDoesNotFit)
{
    const char* s = "ab\nabcdef";
    int bw = 0, bh = 0;
    PIQ_get_size_of_adapted_text_box(s, 2, &bw, &bh);
    bw -= 8;
    bh -= 8;  // the block of lines alone
    struct Case {
        PIQ_Horizontal_position hp;
        PIQ_Vertical_position vp;
        int bx, by;  // expected top-left of the block
    } cases[] = {
        {PIQ_HORIZONTAL_LEFT, PIQ_VERTICAL_TOP, 20 + 4, 20 + 4},
        {PIQ_HORIZONTAL_RIGHT, PIQ_VERTICAL_BOTTOM, 20 + 200 - 4 - bw, 20 + 100 - 4 - bh},
        {PIQ_HORIZONTAL_CENTER, PIQ_VERTICAL_CENTER, 20 + (200 - bw) / 2, 20 + (100 - bh) / 2},
    };
    for (const Case& c : cases) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        PIQ_draw_text_box(20, 20, 200, 100, s, 2, red, white, black, PIQ_TEXT_LEFT, c.hp, c.vp);
        EXPECT_EQ(rgb(20, 20), 0xFF0000u);
        EXPECT_EQ(rgb(219, 119), 0xFF0000u);
        EXPECT_EQ(rgb(220, 119), 0u);
        int text_ink = inked_in(21, 21, 219, 119);
        EXPECT_GT(text_ink, 0);
        EXPECT_EQ(inked_in(c.bx, c.by, c.bx + bw, c.by + bh), text_ink) << c.hp << "," << c.vp;
    }
    // A text larger than its box stays inside the border.
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    PIQ_draw_text_box(20, 20, 40, 20, "beaucoup trop long\npour cette boîte\net encore", 2, red, white,
                      black, PIQ_TEXT_LEFT, PIQ_HORIZONTAL_CENTER, PIQ_VERTICAL_CENTER);
    EXPECT_EQ(inked_in(0, 0, width, height), inked_in(20, 20, 60, 40));
    EXPECT_GT(inked_in(21, 21, 59, 39), 0);
}

TEST_F(Text, RedrawingTheSameTextRendersItOnceAndTheCacheStaysBounded)
{
    piq::TextCache& cache = piq::text::cache();
    cache.clear();
    for (int i = 0; i < 100; ++i) PIQ_draw_text(0, 0, "toujours la même", white);
    EXPECT_EQ(cache.size(), 1u);
    PIQ_draw_text(0, 0, "toujours la même", red);  // another colour is another entry
    EXPECT_EQ(cache.size(), 2u);
    for (int i = 0; i < 1000; ++i) PIQ_draw_text(0, 0, std::to_string(i).c_str(), white);
    EXPECT_EQ(cache.size(), piq::TextCache::capacity);
}

}  // namespace

namespace {

// A text of n copies of one character.
std::string repeated(const std::string& character, std::size_t n)
{
    std::string text;
    text.reserve(character.size() * n);
    for (std::size_t i = 0; i < n; ++i) text += character;
    return text;
}

int width_of(const std::string& text)
{
    int w = -1, h = -1;
    PIQ_get_size_of_text(text.c_str(), &w, &h);
    EXPECT_EQ(h, 15) << text.size() << " bytes";
    return w;
}

// Lines longer than what the font renderer takes in one call (megabytes
// crash it) are measured whole, as pieces of at most 1024 bytes laid one
// after the other: a line of n equal characters measures its first piece
// (the whole characters within 1024 bytes) plus the rest, whether the cut
// falls between bytes of one character or not, and a line within one
// piece measures as it always did.
TEST_F(Text, LinesOfAnyLengthAreMeasuredWhole)
{
    for (const std::string character : {"a", "\xC3\xA9" /* é */, "\xE2\x82\xAC" /* € */}) {
        const std::size_t per_piece = 1024 / character.size();
        const int piece = width_of(repeated(character, per_piece));
        ASSERT_GT(piece, 0);
        int previous = piece;
        for (std::size_t more : {std::size_t{1}, std::size_t{2}, per_piece / 2, per_piece}) {
            const int w = width_of(repeated(character, per_piece + more));
            EXPECT_EQ(w, piece + width_of(repeated(character, more))) << character.size() << " bytes, " << more;
            EXPECT_GT(w, previous) << character.size() << " bytes, " << more;
            previous = w;
        }
    }
    // About 4.2 MiB: 4296 whole pieces and a last one of 704 bytes.
    const std::size_t huge = 4'400'000;
    EXPECT_EQ(width_of(repeated("a", huge)),
              static_cast<long long>(huge / 1024) * width_of(repeated("a", 1024)) + width_of(repeated("a", huge % 1024)));
}

TEST_F(Text, AHugeLineIsDrawnWhereItIsVisible)
{
    const std::size_t huge = 4'400'000;
    const std::string line = repeated("a", huge) + "W";
    const int a = width_of("a");
    PIQ_draw_text(0, 0, line.c_str(), white);
    const int from_start = inked_in(0, 0, width, 15);
    EXPECT_GT(from_start, 0);
    EXPECT_EQ(inked_in(0, 15, width, height), 0);
    // Moved so that only its last characters and the W fall in the window.
    PIQ_draw_filled_rectangle(0, 0, width, height, black);
    const long long start = -static_cast<long long>(a) * static_cast<long long>(huge - 3);
    ASSERT_GE(start, INT_MIN);
    PIQ_draw_text(static_cast<int>(start), 20, line.c_str(), white);
    const auto [lo, hi] = ink_columns(20, 35);
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 3 * a + width_of("W") + 1);
    // The adapted box of a huge text: its frame is there, no crash.
    PIQ_draw_adapted_text_box(0, 40, (line + "\nb").c_str(), 2, red, white, black, PIQ_TEXT_LEFT);
    EXPECT_EQ(rgb(0, 40), 0xFF0000u);
}

// Sizes and positions at the ends of int: the results stop at the limits
// instead of wrapping (UndefinedBehaviorSanitizer stops the run on any
// overflow), and what lies far outside the window draws nothing.
TEST_F(Text, ExtremeInterlinesAndPositionsStayInRange)
{
    struct SizeCase {
        const char* text;
        int interline;
        int height;
    };
    const SizeCase sizes[] = {
        {"a\nb\nc", INT_MAX, INT_MAX},
        {"a\nb\nc", INT_MAX / 2, INT_MAX},
        {"a\nb\nc", INT_MIN, INT_MIN},
        {"a", INT_MAX, 15 + 8},
        {"a\nb", 0, 2 * 15 + 8},
        {"a\nb", -15, 15 + 8},
    };
    for (const SizeCase& c : sizes) {
        int w = -1, h = -1;
        PIQ_get_size_of_adapted_text_box(c.text, c.interline, &w, &h);
        EXPECT_EQ(h, c.height) << "interline " << c.interline;
        EXPECT_GT(w, 8) << "interline " << c.interline;
    }
    struct DrawCase {
        int x, y, w, h, interline;
    };
    const DrawCase draws[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN},
        {INT_MAX, 0, 100, 100, 0},                     {0, INT_MIN, 100, 100, INT_MAX},
        {INT_MIN, INT_MIN, 1, 1, -1},                  {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const DrawCase& c : draws) {
        PIQ_draw_filled_rectangle(0, 0, width, height, black);
        for (auto j : {PIQ_TEXT_LEFT, PIQ_TEXT_CENTER, PIQ_TEXT_RIGHT}) {
            PIQ_draw_text(c.x, c.y, "abc", white);
            PIQ_draw_adapted_text_box(c.x, c.y, "a\nbb\nccc", c.interline, red, white, black, j);
            for (auto hp : {PIQ_HORIZONTAL_LEFT, PIQ_HORIZONTAL_CENTER, PIQ_HORIZONTAL_RIGHT})
                for (auto vp : {PIQ_VERTICAL_TOP, PIQ_VERTICAL_CENTER, PIQ_VERTICAL_BOTTOM})
                    PIQ_draw_text_box(c.x, c.y, c.w, c.h, "a\nbb\nccc", c.interline, red, white, black, j, hp, vp);
        }
        if (c.x > width && c.y > height) {
            EXPECT_EQ(inked_in(0, 0, width, height), 0) << c.x << "," << c.y;
        }
    }
}

}  // namespace
