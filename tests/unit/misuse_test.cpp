// A learner's mistakes: each misuse is refused without a crash (run under
// AddressSanitizer too), told once in one line on standard error that says
// what happened and what to do, and kept as the last error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/misuse.hpp"
#include "piq.h"

namespace {

// Relative like the paths a program writes, so the tests have to be started from the directory
// that holds data/. The second file is loaded both as a sound and as a music below.
const char* const image_file = "./data/images/blue_image.png";
const char* const sound_file = "./data/musics/walk.ogg";

// One mistake and the single line it must produce. The line is kept without prefix and newline
// because expect_told compares it twice: wrapped as "PIQ: " + line + "\n" with standard error, and
// bare with PIQ_get_last_error.
struct Case {
    const char* what;
    std::function<void()> misuse;  // the mistake, after whatever it needs
    std::string line;              // what standard error must say (without "PIQ: ")
};

// Runs the case with nothing told yet; checks the one line on standard
// error and the last error.
void expect_told(const Case& c)
{
    // The library tells a mistake once and then remembers it. Several cases repeat one that an
    // earlier test already made, such as PIQ_free_image on a value never given, and without this
    // reset they would capture an empty text.
    piq::misuse::forget_reported();
    // GoogleTest allows one capture of standard error at a time, so a case must not start its own.
    // What the case needs is also created inside the capture: a word from a loader there would
    // fail the comparison too.
    testing::internal::CaptureStderr();
    c.misuse();
    const std::string err = testing::internal::GetCapturedStderr();
    // Equality, not a search: a missing line, a second line or an extra word fails the case.
    EXPECT_EQ(err, "PIQ: " + c.line + "\n") << c.what;
    // Read after the whole case has run, so the calls a case makes after its mistake, such as
    // freeing what is left, must succeed without replacing the last error.
    EXPECT_EQ(std::string(PIQ_get_last_error()), c.line) << c.what;
}

// A value the library never gave: the address of something of the program.
int not_a_handle_storage;
// Handle has to be a pointer type, since the address is simply reinterpreted as one. Nothing is
// created, so the result needs no freeing.
template <class Handle>
Handle not_a_handle()
{
    // Non-null, so it is not taken for the null that the free calls accept in silence, and the
    // same address each time, so repeated calls make the same mistake again.
    return reinterpret_cast<Handle>(&not_a_handle_storage);
}

// A case that uses a handle after freeing it.
std::function<void()> after_image_freed(std::function<void(PIQ_Image)> use)
{
    // The function is copied into the closure because the parameter is gone by the time the case
    // runs. The image is loaded at that moment too, not while the table of cases is being built,
    // when an earlier case could still disturb it.
    return [use] {
        PIQ_Image image = PIQ_load_image(image_file);
        PIQ_free_image(image);
        // The free received the handle by value, so this variable still holds the old non-null
        // value, exactly as a learner's variable would.
        use(image);
    };
}

// Same idea for a player, which needs a living animation behind it. The animation stays alive
// during the use, so the player is the one stale handle in the case and the message can be about
// nothing else.
std::function<void()> after_player_freed(void (*use)(PIQ_Animation_player))
{
    return [use] {
        PIQ_Animation animation = PIQ_create_animation(2, 1, 0);
        PIQ_Animation_player player = PIQ_create_animation_player(animation);
        PIQ_free_animation_player(player);
        use(player);
        // Accepted because the player is already gone: an animation that still has a player is
        // refused. A refusal here would add a second line and replace the last error, and
        // expect_told would fail.
        PIQ_free_animation(animation);
    };
}

// Opens a window and the audio around each test, so that a refusal can come from the handle or the
// argument under test and not from a missing window or closed audio. The tests about those two
// states use plain TEST and manage them on their own.
class Misuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        PIQ_create_window("misuse", "misuse", 64, 48);
        // A fatal failure here makes GoogleTest skip the test's body, so no case runs without
        // audio and reports a misleading message. TearDown still runs.
        ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    }
    void TearDown() override
    {
        PIQ_free_audio();
        PIQ_free_window();
    }
};

// The order inside matters, because the library words a call without a window in two ways: "before
// PIQ_create_window" while the process has never had one, "after PIQ_free_window" once one came
// and went. A test that opened a window earlier in the same process would change what the first
// table gets.
TEST(MisuseOfTheWindow, BeforeItExistsAndAfterItIsFreed)
{
    // Besides naming the call, each line says what came of it: nothing drawn, nothing shown,
    // nothing changed, or for the key wait the value returned. That wait must come back at once,
    // since without a window no key could end it.
    const std::vector<Case> before = {
        {"draw before the window", [] { PIQ_draw_circle(10, 10, 5, PIQ_COLOR_RED); },
         "PIQ_draw_circle was called before PIQ_create_window: nothing was drawn. Create the window first."},
        {"text before the window", [] { PIQ_draw_text(1, 1, "a", PIQ_COLOR_RED); },
         "PIQ_draw_text was called before PIQ_create_window: nothing was drawn. Create the window first."},
        {"show before the window", [] { PIQ_actualise_window(); },
         "PIQ_actualise_window was called before PIQ_create_window: nothing was shown. Create the window first."},
        {"key wait before the window", [] { EXPECT_EQ(PIQ_wait_keyboard(nullptr, nullptr, nullptr), PIQ_NONE); },
         "PIQ_wait_keyboard was called before PIQ_create_window: it returned PIQ_NONE at once, as no key or "
         "click reaches a program without a window. Create the window first."},
        {"full screen before the window", [] { PIQ_enable_full_screen(); },
         "PIQ_enable_full_screen was called before PIQ_create_window: nothing changed. Create the window first."},
    };
    for (const Case& c : before) expect_told(c);

    // Creating and freeing a window moves the process to the second state: from here on a drawing
    // call is told as coming too late rather than too early.
    PIQ_create_window("misuse", "misuse", 64, 48);
    PIQ_free_window();
    const std::vector<Case> after = {
        {"draw after the window", [] { PIQ_draw_filled_rectangle(0, 0, 4, 4, PIQ_COLOR_RED); },
         "PIQ_draw_filled_rectangle was called after PIQ_free_window: nothing was drawn. Call it before "
         "freeing the window, or create a new one."},
        {"saved after the window", [] { PIQ_save_screen(); },
         "PIQ_save_screen was called after PIQ_free_window: nothing was saved. Call it before freeing the "
         "window, or create a new one."},
    };
    for (const Case& c : after) expect_told(c);
}

// Checks the memory of told mistakes and the PIQ_QUIET switch. A mistake is known by the call and
// its message, not by the number of times it happens: 102 wrong frees below give two lines, one
// for images and one for fonts.
TEST(MisuseTold, OnceForEachMistakeAndNotAtAllUnderPiqQuiet)
{
    const std::string image_line =
        "PIQ_free_image was given a value that is not an image (PIQ_load_image or PIQ_copy_partial_image give "
        "one): nothing was freed. Pass what one of those calls returned.";
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 100; ++i) PIQ_free_image(not_a_handle<PIQ_Image>());
    PIQ_free_font(not_a_handle<PIQ_Font>());  // another call: told too
    // The image mistake again, after a different one: still silent, so the library remembers more
    // than the last mistake it told.
    PIQ_free_image(not_a_handle<PIQ_Image>());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "PIQ: " + image_line + "\n" +
                  "PIQ: PIQ_free_font was given a value that is not a font (PIQ_load_font gives one): nothing was "
                  "freed. Pass what PIQ_load_font returned.\n");

    setenv("PIQ_QUIET", "1", 1);
    // Needed for the check to mean something: the image mistake was told above, so without
    // forgetting it the capture would be empty even if PIQ_QUIET had no effect.
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    PIQ_free_image(not_a_handle<PIQ_Image>());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // PIQ_QUIET silences standard error alone; the text still reaches the last error for a program
    // that asks for it.
    EXPECT_EQ(std::string(PIQ_get_last_error()), image_line);
    // "0" does not silence.
    setenv("PIQ_QUIET", "0", 1);
    // Forgets again so that the line can reappear. The variable changes twice within one process
    // and each value must take effect, so its first value cannot be kept for the whole run.
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    PIQ_free_image(not_a_handle<PIQ_Image>());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "PIQ: " + image_line + "\n");
    unsetenv("PIQ_QUIET");
}

// A hint rather than a refusal: the wait itself is valid, but the drawing was never sent to the
// screen. It goes through the same channel as the mistakes, so expect_told checks it in the same
// way, last error included.
TEST(MisuseOfTheWindow, AWaitWithAPictureNeverShownGetsAHint)
{
    PIQ_create_window("misuse", "misuse", 64, 48);
    expect_told({"drawn, never shown, waited",
                 [] {
                     PIQ_draw_text(1, 1, "Bonjour", PIQ_COLOR_WHITE);
                     // Zero seconds, so the wait ends by itself and the test never needs a key.
                     // The null pointers say that no key or click details are wanted.
                     PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, 0);
                 },
                 "PIQ_wait_keyboard_or_seconds waits, but what was drawn into the window was never shown: the "
                 "window stays black. Call PIQ_actualise_window after drawing."});
    // Shown once: no hint, whatever comes next.
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    PIQ_actualise_window();
    // Drawn after the last show and therefore not on the screen when the waits begin. It still
    // gives no hint, because this window has been shown once.
    PIQ_draw_text(1, 1, "encore", PIQ_COLOR_WHITE);
    PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, 0);
    PIQ_wait_seconds(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    PIQ_free_window();

    // A new window, waited on before anything is drawn: black on purpose.
    PIQ_create_window("misuse", "misuse", 64, 48);
    // No forget_reported is needed here: nothing has been told since the last one, so a hint would
    // still be printed if the new window wrongly inherited the drawing of the old one.
    testing::internal::CaptureStderr();
    PIQ_wait_keyboard_or_seconds(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    PIQ_free_window();
}

// Each case makes its own handles and leaves none behind for the next, so cases can be added or
// moved freely. A new case must make one mistake only, as a second one would print a second line.
TEST_F(Misuse, HandlesFreedTwiceUsedAfterFreeOrNeverGiven)
{
    const std::vector<Case> cases = {
        {"image freed twice", after_image_freed(PIQ_free_image),
         "PIQ_free_image was given an image that was already freed: nothing was freed. After PIQ_free_image, do "
         "not use it again (set the variable to NULL)."},
        {"image drawn after its free", after_image_freed([](PIQ_Image image) { PIQ_draw_image(image, 0, 0); }),
         "PIQ_draw_image was given an image that was already freed: nothing was drawn. After PIQ_free_image, do "
         "not use it again (set the variable to NULL)."},
        {"image measured after its free", after_image_freed([](PIQ_Image image) {
             // Starting at 7 makes the zeros meaningful: they show that the refused call wrote
             // both sizes rather than leaving them alone.
             int w = 7, h = 7;
             PIQ_get_image_size(image, &w, &h);
             EXPECT_EQ(w, 0);
             EXPECT_EQ(h, 0);
         }),
         "PIQ_get_image_size was given an image that was already freed: it gave 0 x 0. After PIQ_free_image, do "
         "not use it again (set the variable to NULL)."},
        {"image never given",
         [] { PIQ_free_image(not_a_handle<PIQ_Image>()); },
         "PIQ_free_image was given a value that is not an image (PIQ_load_image or PIQ_copy_partial_image give "
         "one): nothing was freed. Pass what one of those calls returned."},
        {"font freed twice",
         [] {
             PIQ_Font font = PIQ_load_font("./data/font/Garuda-Oblique.ttf", 12);
             PIQ_free_font(font);
             PIQ_free_font(font);
         },
         "PIQ_free_font was given a font that was already freed: nothing was freed. After PIQ_free_font, do not "
         "use it again (set the variable to NULL)."},
        {"font never given",
         [] { PIQ_draw_text_with_font(0, 0, "a", not_a_handle<PIQ_Font>(), PIQ_COLOR_RED); },
         "PIQ_draw_text_with_font was given a value that is not a font (PIQ_load_font gives one): nothing was "
         "drawn. Pass what PIQ_load_font returned."},
        {"sound played after its free",
         [] {
             PIQ_Sound sound = PIQ_load_sound(sound_file);
             PIQ_free_sound(sound);
             PIQ_play_sound(sound, 1.0f);
         },
         "PIQ_play_sound was given a sound that was already freed: nothing was played. After PIQ_free_sound, do "
         "not use it again (set the variable to NULL)."},
        {"music freed twice",
         [] {
             PIQ_Music music = PIQ_load_music(sound_file);
             PIQ_free_music(music);
             PIQ_free_music(music);
         },
         "PIQ_free_music was given a music that was already freed: nothing was freed. After PIQ_free_music, do "
         "not use it again (set the variable to NULL)."},
        {"XML document read after its free",
         [] {
             PIQ_Xml xml = PIQ_load_xml("./data/configuration_files/informations.xml");
             PIQ_free_xml(xml);
             // The opposite rule to the image size: a refused read returns -1 and leaves the
             // output untouched, so n is still 5 afterwards.
             int n = 5;
             EXPECT_EQ(PIQ_get_integer_value_from_xml(xml, &n, "/a"), -1);
             EXPECT_EQ(n, 5);
         },
         "PIQ_get_integer_value_from_xml was given an XML document that was already freed: it returned -1. After "
         "PIQ_free_xml, do not use it again (set the variable to NULL)."},
        {"XML document freed twice",
         [] {
             PIQ_Xml xml = PIQ_load_xml("./data/configuration_files/informations.xml");
             PIQ_free_xml(xml);
             PIQ_free_xml(xml);
         },
         "PIQ_free_xml was given an XML document that was already freed: nothing was freed. After PIQ_free_xml, "
         "do not use it again (set the variable to NULL)."},
        {"input box freed twice",
         [] {
             PIQ_Input_box box = PIQ_create_input_box(0, 0, 60, 20, PIQ_COLOR_WHITE, PIQ_COLOR_WHITE,
                                                      PIQ_COLOR_BLACK, "?");
             PIQ_free_input_box(box);
             PIQ_free_input_box(box);
         },
         "PIQ_free_input_box was given an input box that was already freed: nothing was freed. After "
         "PIQ_free_input_box, do not use it again (set the variable to NULL)."},
        {"animation freed twice",
         [] {
             PIQ_Animation animation = PIQ_create_animation(2, 1, 0);
             PIQ_free_animation(animation);
             PIQ_free_animation(animation);
         },
         "PIQ_free_animation was given an animation that was already freed: nothing was freed. After "
         "PIQ_free_animation, do not use it again (set the variable to NULL)."},
        {"player freed twice", after_player_freed(PIQ_free_animation_player),
         "PIQ_free_animation_player was given an animation player that was already freed: nothing was freed. "
         "After PIQ_free_animation_player, do not use it again (set the variable to NULL)."},
        {"player updated after its free", after_player_freed(PIQ_update_animation_player),
         "PIQ_update_animation_player was given an animation player that was already freed: nothing was done. "
         "After PIQ_free_animation_player, do not use it again (set the variable to NULL)."},
        {"book freed twice",
         [] {
             PIQ_Animation_book book = PIQ_load_animation_book("./data/configuration_files/animation_book.xml",
                                                               "./data/images", "./data/musics");
             PIQ_free_animation_book(book);
             PIQ_free_animation_book(book);
         },
         "PIQ_free_animation_book was given an animation book that was already freed: nothing was freed. After "
         "PIQ_free_animation_book, do not use it again (set the variable to NULL)."},
        {"book's animation freed by the program",
         [] {
             PIQ_Animation_book book = PIQ_load_animation_book("./data/configuration_files/animation_book.xml",
                                                               "./data/images", "./data/musics");
             // The book owns the animations it hands out, so this free is refused even though the
             // handle is valid and no player uses it.
             PIQ_free_animation(PIQ_get_animation_from_name(book, "walk"));
             // Still the book's: a player of it plays.
             PIQ_Animation_player player = PIQ_create_animation_player(PIQ_get_animation_from_name(book, "walk"));
             EXPECT_NE(player, nullptr);
             // The player goes before the book. The other way round, the book would be refused as
             // still in use, which adds a second line and replaces the last error that the case
             // checks.
             PIQ_free_animation_player(player);
             PIQ_free_animation_book(book);
         },
         "PIQ_free_animation was given an animation of an animation book: nothing was freed. "
         "PIQ_free_animation_book frees it with its book."},
    };
    for (const Case& c : cases) expect_told(c);
}

// Handles that depend on each other: a player uses its animation, and an animation uses the images
// and sounds of its frames. Freeing the one that is used is refused and changes nothing, so the
// same handles serve the refusals, the later uses and the final frees.
TEST_F(Misuse, AFreeThatWouldLeaveAnotherHandleDanglingIsRefusedUntilThatOneGoes)
{
    PIQ_Image image = PIQ_load_image(image_file);
    PIQ_Sound sound = PIQ_load_sound(sound_file);
    PIQ_Animation animation = PIQ_create_animation(2, 1, 1);
    PIQ_Image images[1] = {image};
    PIQ_Sound sounds[1] = {sound};
    ASSERT_EQ(PIQ_add_frame_in_animation(images, sounds, 1, animation), 0);
    // The same image goes into a second frame, this time without sound. The refusal below still
    // speaks of "an animation", in the singular: it counts the animations that use the image, not
    // the frames.
    ASSERT_EQ(PIQ_add_frame_in_animation(images, nullptr, 1, animation), 0);
    PIQ_Animation_player player = PIQ_create_animation_player(animation);
    // The second player makes the count 2, which brings out the plural wording: "2 animation
    // players still use" and "Free them first", where one user gives "Free that one first".
    PIQ_Animation_player second = PIQ_create_animation_player(animation);

    const std::vector<Case> cases = {
        {"animation before its players", [&] { PIQ_free_animation(animation); },
         "PIQ_free_animation was given an animation that 2 animation players still use: it was not freed. Free "
         "them first with PIQ_free_animation_player, then PIQ_free_animation."},
        {"image before its animation", [&] { PIQ_free_image(image); },
         "PIQ_free_image was given an image that an animation still uses: it was not freed. Free that one first "
         "with PIQ_free_animation, then PIQ_free_image."},
        {"sound before its animation", [&] { PIQ_free_sound(sound); },
         "PIQ_free_sound was given a sound that an animation still uses: it was not freed. Free that one first "
         "with PIQ_free_animation, then PIQ_free_sound."},
    };
    for (const Case& c : cases) expect_told(c);

    // Everything refused still works...
    PIQ_update_animation_player(player);
    // These calls have no expectation of their own. They touch what the refused frees should have
    // left alive, so a free that went through after all would show as a crash or an
    // AddressSanitizer report.
    PIQ_draw_image_from_animation_player(player, 0, 0, 0);
    PIQ_draw_image(image, 0, 0);
    PIQ_play_sound(sound, 0.0f);

    // ... and goes quietly once freed in a right order.
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    // Users before what they use: both players, then the animation, then its image and sound. With
    // one player left the animation would be refused, and the image and the sound after it.
    PIQ_free_animation_player(player);
    PIQ_free_animation_player(second);
    PIQ_free_animation(animation);
    PIQ_free_image(image);
    PIQ_free_sound(sound);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A book's animation with a player: the book waits for the player.
    PIQ_Animation_book book = PIQ_load_animation_book("./data/configuration_files/animation_book.xml",
                                                      "./data/images", "./data/musics");
    PIQ_Animation_player walker = PIQ_create_animation_player(PIQ_get_animation_from_name(book, "walk"));
    // The player was made from an animation, not from the book, yet it holds the book back:
    // freeing the book would free that animation under the player.
    expect_told({"book before the player of its animation", [&] { PIQ_free_animation_book(book); },
                 "PIQ_free_animation_book was given an animation book that an animation player still uses: it "
                 "was not freed. Free that one first with PIQ_free_animation_player, then "
                 "PIQ_free_animation_book."});
    PIQ_update_animation_player(walker);
    PIQ_draw_image_from_animation_player(walker, 0, 0, 0);
    PIQ_free_animation_player(walker);
    PIQ_free_animation_book(book);
}

// A stale handle is caught when the frame is added, before an animation can keep it. The call then
// returns -1, where a frame that is accepted gives 0.
TEST_F(Misuse, FramesOfFreedImagesOrSoundsAreRefused)
{
    PIQ_Image image = PIQ_load_image(image_file);
    PIQ_Sound sound = PIQ_load_sound(sound_file);
    PIQ_Animation animation = PIQ_create_animation(2, 1, 1);
    // No frame holds the image or the sound yet, so both frees go through. The variables keep
    // their old values, and the arrays below are filled with those.
    PIQ_free_image(image);
    PIQ_free_sound(sound);
    PIQ_Image images[1] = {image};
    PIQ_Sound sounds[1] = {sound};
    expect_told({"frame of a freed image", [&] { EXPECT_EQ(PIQ_add_frame_in_animation(images, nullptr, 1, animation), -1); },
                 "PIQ_add_frame_in_animation was given an image that was already freed: it returned -1. After "
                 "PIQ_free_image, do not use it again (set the variable to NULL)."});
    // Leaves the freed sound as the one stale handle in the call, so the message has to be about
    // the sound.
    images[0] = nullptr;
    expect_told({"frame of a freed sound", [&] { EXPECT_EQ(PIQ_add_frame_in_animation(images, sounds, 1, animation), -1); },
                 "PIQ_add_frame_in_animation was given a sound that was already freed: it returned -1. After "
                 "PIQ_free_sound, do not use it again (set the variable to NULL)."});
    PIQ_free_animation(animation);
}

TEST_F(Misuse, NullPathsAndArgumentsTheCallIgnores)
{
    // With these arguments the animation's channels and layers both go from 0 to 0. The cases step
    // just outside on either side: channel 1 is one past the last, layer -1 one before the first.
    PIQ_Animation animation = PIQ_create_animation(1, 1, 1);
    PIQ_Animation_player player = PIQ_create_animation_player(animation);
    // Two points, one short of the three a polygon needs. The curve case announces 3 points over
    // these arrays, so it relies on the null array being refused before the coordinates are read.
    const int xs[2] = {1, 2}, ys[2] = {1, 2};
    const std::vector<Case> cases = {
        {"image of a null path", [] { EXPECT_EQ(PIQ_load_image(nullptr), nullptr); },
         "PIQ_load_image was given a null path: it returned NULL. Pass the path in double quotes, or a char array "
         "that holds it."},
        {"font of a null path", [] { EXPECT_EQ(PIQ_load_font(nullptr, 12), nullptr); },
         "PIQ_load_font was given a null path: it returned NULL. Pass the path in double quotes, or a char array "
         "that holds it."},
        {"sound of a null path", [] { EXPECT_EQ(PIQ_load_sound(nullptr), nullptr); },
         "PIQ_load_sound was given a null path: it returned NULL. Pass the path in double quotes, or a char array "
         "that holds it."},
        {"music of a null path", [] { EXPECT_EQ(PIQ_load_music(nullptr), nullptr); },
         "PIQ_load_music was given a null path: it returned NULL. Pass the path in double quotes, or a char array "
         "that holds it."},
        {"XML of a null path", [] { EXPECT_EQ(PIQ_load_xml(nullptr), nullptr); },
         "PIQ_load_xml was given a null path: it returned NULL. Pass the path in double quotes, or a char array "
         "that holds it."},
        {"book of a null path",
         [] { EXPECT_EQ(PIQ_load_animation_book(nullptr, "./data/images", "./data/musics"), nullptr); },
         "PIQ_load_animation_book was given a null path: it returned NULL. Pass the path in double quotes, or a "
         "char array that holds it."},
        {"a channel the animation does not have", [&] { PIQ_turn_on_sound_of_animation_player(player, 1); },
         "PIQ_turn_on_sound_of_animation_player was given channel 1, but the animation's channels go from 0 to "
         "0: nothing was done. Give a channel of the animation."},
        {"a layer the animation does not have", [&] { PIQ_draw_image_from_animation_player(player, -1, 0, 0); },
         "PIQ_draw_image_from_animation_player was given layer -1, but the animation's layers go from 0 to 0: "
         "nothing was drawn. Give a layer of the animation."},
        {"a polygon of two points", [&] { PIQ_draw_polygon(xs, ys, 2, PIQ_COLOR_RED); },
         "PIQ_draw_polygon was given 2 points: nothing was drawn. Give at least 3 points."},
        {"a curve without its x coordinates", [&] { PIQ_draw_bezier_curve(nullptr, ys, 3, PIQ_COLOR_RED); },
         "PIQ_draw_bezier_curve was given a null array of points: nothing was drawn. Give two arrays of n "
         "coordinates."},
    };
    for (const Case& c : cases) expect_told(c);
    // Player first, then animation: in the other order the animation would be refused and stay
    // allocated.
    PIQ_free_animation_player(player);
    PIQ_free_animation(animation);
}

// The counterpart of the other tests: ordinary calls must stay silent, or learners would be warned
// about correct programs.
TEST_F(Misuse, RightUsesTellNothing)
{
    // An already told mistake would be silent, so the memory is emptied first; otherwise the empty
    // capture would prove little.
    piq::misuse::forget_reported();
    testing::internal::CaptureStderr();
    PIQ_Image image = PIQ_load_image(image_file);
    // The copy is an image of its own: it is drawn and freed separately, and the original is still
    // freed afterwards.
    PIQ_Image part = PIQ_copy_partial_image(image, 0, 0, 4, 4);
    PIQ_draw_image(part, 0, 0);
    PIQ_free_image(part);
    PIQ_free_image(image);
    // Null stands for "none" everywhere: accepted without a word.
    PIQ_free_image(nullptr);
    PIQ_free_font(nullptr);
    PIQ_free_sound(nullptr);
    PIQ_free_animation(nullptr);
    // A null image is told when a failed PIQ_load_image gave it, as the message tests check. Here
    // the load succeeded, so there is no failure to point back to.
    PIQ_draw_image(nullptr, 0, 0);
    PIQ_draw_text(0, 0, "ok", PIQ_COLOR_WHITE);
    // Shown before the wait, so that the hint about a picture never shown has no reason to appear.
    PIQ_actualise_window();
    PIQ_wait_seconds(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

namespace {

// Audio that failed to start: the later refusals give the reason again, not
// a bare "call PIQ_init_audio first" (it was called).
TEST(AudioThatFailedToStart, LaterRefusalsGiveItsReasonAgain)
{
    // SDL takes its audio driver from this variable, and a name it does not know makes the start
    // fail on any machine, with or without a sound card. The fixture cannot be used here, as it
    // requires the audio to open.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ASSERT_EQ(PIQ_init_audio(), -1);
    // Copied into a string at once, because the failed loads that follow replace the last error.
    const std::string reason = PIQ_get_last_error();
    // An empty reason would make the searches below pass without showing that anything was
    // repeated.
    ASSERT_NE(reason, "");
    EXPECT_EQ(PIQ_load_sound(sound_file), nullptr);
    const std::string refusal = PIQ_get_last_error();
    EXPECT_NE(refusal.find("the audio is not started: PIQ_init_audio failed: " + reason), std::string::npos)
        << refusal;
    // The sound's refusal has replaced the last error by now, so the reason for the failed start
    // must be kept somewhere of its own to be given a second time.
    EXPECT_EQ(PIQ_load_music(sound_file), nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("PIQ_init_audio failed: " + reason), std::string::npos)
        << PIQ_get_last_error();

    // Started at last: the old reason is gone with the failure.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver needs no device. A successful start drops the kept reason, so after
    // PIQ_free_audio the refusal goes back to the plain advice to call PIQ_init_audio first.
    ASSERT_EQ(PIQ_init_audio(), 0) << PIQ_get_last_error();
    PIQ_free_audio();
    EXPECT_EQ(PIQ_load_sound(sound_file), nullptr);
    EXPECT_NE(std::string(PIQ_get_last_error()).find("the audio is not started (call PIQ_init_audio first)"),
              std::string::npos)
        << PIQ_get_last_error();
}

}  // namespace
