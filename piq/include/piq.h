/*
 * PIQ: a small library for simple graphical programs, on SDL 1.2.
 *
 * One window, drawn into a back buffer and shown with PIQ_actualise_window;
 * text in an embedded default font or in TrueType fonts; waits and an event
 * queue for keyboard and mouse; input boxes; images with alpha; sounds and
 * music; animations; XML files; paths.
 *
 * Conventions of every call:
 *  - Coordinates are window pixels, origin top-left, y downwards. Rectangles
 *    and boxes are x, y, width, height; circles and ellipses centre and radii.
 *  - Texts are UTF-8. A text the library hands out newly made (input-box
 *    answers, converted characters and modifiers, XML strings, built paths,
 *    base and directory names) belongs to the caller, who releases it with
 *    free(). Key names, directory queries and library information stay the
 *    library's: never free them.
 *  - Out-parameters are pointers; a null one is simply not written.
 *  - Every handle from a load or create is released by its PIQ_free_ call.
 *    A failed load gives a null handle; every call accepts a null handle
 *    and then does nothing (or returns a failure value). The library knows
 *    which handles it gave and which are still live: a handle freed
 *    already, or a value it never gave, is refused the same way (and told,
 *    see below), never used. A handle that another one uses (the images and
 *    sounds of an animation's frames, an animation and its players, a book
 *    and the players of its animations) is not freed while it is used: free
 *    the users first.
 *  - Closing the window ends the program with status 0, even in the middle
 *    of a wait or of a loop that reads no events, unless a function was
 *    registered with PIQ_execute_at_exit.
 *  - The library writes nothing on standard output, and on standard error
 *    only the line explaining that no window can be opened and, when a call
 *    is misused, one line starting with "PIQ: " that says what happened and
 *    what to do, the first time each mistake happens in a given function (a
 *    drawing call before PIQ_create_window or after PIQ_free_window, a wait
 *    on a window drawn into but never shown, a freed or unknown handle, a
 *    free that would leave another handle dangling, a null path, an
 *    argument the call has to ignore). docs/common_mistakes.md lists them.
 *    The environment variable PIQ_QUIET, set to anything but "" or "0",
 *    silences those lines. The reason of the last failure or misuse is kept
 *    for PIQ_get_last_error.
 *
 * A program defines SDL_main instead of main:
 *
 *     #include <piq.h>
 *     int SDL_main(int argc, char** argv)
 *     {
 *         (void)argc; (void)argv; // unused: no warning
 *         PIQ_create_window("mine", "mine", 640, 480);
 *         PIQ_draw_text(10, 10, "Bonjour !", PIQ_COLOR_MAGENTA);
 *         PIQ_actualise_window();
 *         PIQ_wait_seconds(3);
 *         PIQ_free_window();
 *         return 0;
 *     }
 */
#ifndef PIQ_H
#define PIQ_H

#include <stddef.h> /* NULL, for the out-parameters a call may leave out */
#include <stdint.h>

#ifdef __cplusplus
/* In C++ the enumerations are ints, so that a program may start a variable
 * at -1 ("no key yet") with a cast. */
#define PIQ_ENUM_BASE : int
extern "C" {
#else
#define PIQ_ENUM_BASE
#endif

/* The program's entry point, called by PIQ's start-up layer (which owns
 * main). It receives the command line and returns the exit status. */
int SDL_main(int argc, char* argv[]);

/* ------------------------------------------------------------------------
 * Colours
 * --------------------------------------------------------------------- */

/* A colour packed as 0xRRGGBBAA. */
typedef uint32_t PIQ_Color;

#define PIQ_ALPHA_TRANSPARENT 0
#define PIQ_ALPHA_OPAQUE 255

/* Makes a colour from its red, green, blue and alpha components, each 0 to
 * 255 (values outside are clamped). Alpha 255 is opaque, 0 invisible.
 * Defined here, so that a picture plotted point by point, a colour for
 * each, pays no call for it. */
static inline PIQ_Color PIQ_rgba(int red, int green, int blue, int alpha)
{
    /* Components already in range, the usual case, need no clamping. */
    if (((red | green | blue | alpha) & ~0xFF) != 0) {
        red = red < 0 ? 0 : red > 255 ? 255 : red;
        green = green < 0 ? 0 : green > 255 ? 255 : green;
        blue = blue < 0 ? 0 : blue > 255 ? 255 : blue;
        alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    }
    return (PIQ_Color)red << 24 | (PIQ_Color)green << 16 | (PIQ_Color)blue << 8 | (PIQ_Color)alpha;
}

#include "piq_colors.h"

/* ------------------------------------------------------------------------
 * Enumerations
 * --------------------------------------------------------------------- */

/* The kind of an event. */
typedef enum PIQ_Event PIQ_ENUM_BASE {
    PIQ_NONE = 0,         /* no event (queue empty, or a wait timed out) */
    PIQ_KEY = 1,          /* a key went down or up */
    PIQ_INPUT_BOX = 2,    /* a text was validated in an input box */
    PIQ_MOUSE_BUTTON = 3, /* a mouse button went down or up */
    PIQ_MOUSE_MOTION = 4  /* the pointer moved */
} PIQ_Event;

typedef enum PIQ_Button_state PIQ_ENUM_BASE {
    PIQ_PRESSED = 0,
    PIQ_RELEASED = 1
} PIQ_Button_state;

typedef enum PIQ_Mouse_button PIQ_ENUM_BASE {
    PIQ_BUTTON_LEFT = 1,
    PIQ_BUTTON_MIDDLE = 2,
    PIQ_BUTTON_RIGHT = 3,
    PIQ_BUTTON_WHEEL_UP = 4,
    PIQ_BUTTON_WHEEL_DOWN = 5
} PIQ_Mouse_button;

#include "piq_keys.h"

/* How each line of a text box is justified. */
typedef enum PIQ_Text_justification PIQ_ENUM_BASE {
    PIQ_TEXT_CENTER = 0,
    PIQ_TEXT_LEFT = 1,
    PIQ_TEXT_RIGHT = 2
} PIQ_Text_justification;

/* Where the block of lines stands inside a fixed-size text box. */
typedef enum PIQ_Horizontal_position PIQ_ENUM_BASE {
    PIQ_HORIZONTAL_CENTER = 0,
    PIQ_HORIZONTAL_LEFT = 1,
    PIQ_HORIZONTAL_RIGHT = 2
} PIQ_Horizontal_position;

typedef enum PIQ_Vertical_position PIQ_ENUM_BASE {
    PIQ_VERTICAL_CENTER = 0,
    PIQ_VERTICAL_TOP = 1,
    PIQ_VERTICAL_BOTTOM = 2
} PIQ_Vertical_position;

/* ------------------------------------------------------------------------
 * Handles (opaque; null stands for "none" or "failed")
 * --------------------------------------------------------------------- */

typedef struct PIQ_Input_box_t* PIQ_Input_box;
typedef struct PIQ_Image_t* PIQ_Image;
typedef struct PIQ_Font_t* PIQ_Font;
typedef struct PIQ_Sound_t* PIQ_Sound;
typedef struct PIQ_Music_t* PIQ_Music;
typedef struct PIQ_Animation_t* PIQ_Animation;
typedef struct PIQ_Animation_player_t* PIQ_Animation_player;
typedef struct PIQ_Animation_book_t* PIQ_Animation_book;
typedef struct PIQ_Xml_t* PIQ_Xml;

/* ------------------------------------------------------------------------
 * Window and screen modes
 * --------------------------------------------------------------------- */

/* Opens the program's one window, width x height pixels, with a title and
 * an icon title, cleared to black. Drawing goes to its back buffer, which
 * PIQ_actualise_window shows. When no window can be opened (no display),
 * writes one line saying why on standard error and ends the program with
 * status 1. A second call replaces the window.
 *
 * Where the window opens: on X11 when DISPLAY names a display, also when
 * WAYLAND_DISPLAY is set as well (a Wayland desktop with Xwayland: SDL 3
 * would choose Wayland there; the library keeps X11 on every SDL, where the
 * icon title and the full-screen placement are its own); otherwise on
 * Wayland when WAYLAND_DISPLAY is set and SDL 1.2 is sdl12-compat (SDL 1.2
 * over SDL 2, or over SDL 3 through sdl2-compat; the classic SDL 1.2 has no
 * Wayland driver, and the line says so); otherwise wherever SDL's default driver opens one (a console's
 * graphics, with sdl12-compat). A driver chosen in SDL_VIDEODRIVER is
 * used as it is. Drivers that show no window (text art on the terminal, or
 * SDL 2's off-screen one) count as no display. The icon title is set on
 * both SDL 1.2 implementations (under sdl12-compat the library sets the X11
 * properties WM_ICON_NAME and _NET_WM_ICON_NAME itself). On Windows the
 * window opens on Windows' own display; Windows shows no icon title, which
 * is kept but not shown. */
void PIQ_create_window(const char* title, const char* icon_title, int width, int height);

/* Closes the window. Drawing calls do nothing until a new window exists. */
void PIQ_free_window(void);

/* Shows the back buffer in the window. */
void PIQ_actualise_window(void);

/* The window's current size in pixels: the size of the back buffer, the
 * area that drawing covers (0 without a window). In full screen this stays
 * the size that the window was given, not that of the screen. */
int PIQ_get_window_width(void);
int PIQ_get_window_height(void);

/* Gives the window a new size, width x height pixels (each 1 to 16383),
 * keeping its mode (window or full screen); the title and icon title stay.
 * The back buffer is cleared to black. A full-screen size that the display
 * cannot show gives a window of that size instead. A size out of range
 * changes nothing; one that the display refuses altogether leaves the window
 * at its former size and mode. Both are told by PIQ_get_last_error. Does
 * nothing without a window. Under SDL 3.4 (Debian 14), which keeps showing
 * a resized window at its first size (larger crashes inside SDL 3, smaller
 * shows scrambled), the library makes the window anew at the new size: it
 * opens where SDL places a new window, instead of staying where it was. */
void PIQ_change_window_size(int width, int height);

/* Switches to full-screen mode at the window's present size. The back
 * buffer is cleared to black; the title and icon title stay.
 *
 * Full screen is the same on both SDL 1.2 implementations: a size can be
 * shown full screen when it fits in the largest full-screen mode that the
 * display offers (SDL_ListModes); a larger one is refused, the program goes
 * on in a usable window of that size, PIQ_is_full_screen gives 0 and
 * PIQ_get_last_error says why. In full screen the whole picture is visible,
 * with or without a window manager: the classic SDL 1.2 shows it at its own
 * size in the middle of the screen, black around it (on Windows the display
 * takes, for the time of the full screen, its smallest mode that holds the
 * picture, the picture in the middle of it); sdl12-compat shows it
 * scaled to the screen, its proportions kept, black bands where they differ
 * from the screen's. Drawing, sizes and pointer positions stay in the
 * picture's pixels on both. Does nothing when already in full screen or
 * without a window. */
void PIQ_enable_full_screen(void);

/* Switches back from full screen to a window of the same size, its back
 * buffer cleared to black. Does nothing when already in a window or without
 * a window. */
void PIQ_disable_full_screen(void);

/* Non-zero in full-screen mode, 0 in window mode or without a window. */
int PIQ_is_full_screen(void);

/* Keeps a copy of the whole back buffer, replacing the previous copy. Does
 * nothing without a window. The copy goes with PIQ_free_window. */
void PIQ_save_screen(void);

/* Puts the copy kept by the last PIQ_save_screen back into the back buffer
 * (shown by the next PIQ_actualise_window). When the window has changed
 * size since, only the part that fits both is copied, from the top-left
 * corner; the rest of the buffer is left as it is. Does nothing when no copy
 * was kept. */
void PIQ_load_screen(void);

/* ------------------------------------------------------------------------
 * Drawing (into the back buffer; colours with alpha below 255 blend over
 * what is there; what falls outside the window is clipped; zero or negative
 * sizes draw nothing)
 * --------------------------------------------------------------------- */

/* One pixel at (x, y). */
void PIQ_draw_point(int x, int y, PIQ_Color color);
/* A straight line from (x1, y1) to (x2, y2). */
void PIQ_draw_line(int x1, int y1, int x2, int y2, PIQ_Color color);

/* Outline and filled rectangle: top-left corner (x, y), width x height
 * pixels, so the last column is x + width - 1. */
void PIQ_draw_rectangle(int x, int y, int width, int height, PIQ_Color color);
void PIQ_draw_filled_rectangle(int x, int y, int width, int height, PIQ_Color color);

/* Outline and filled circle of centre (x, y) and that radius. */
void PIQ_draw_circle(int x, int y, int radius, PIQ_Color color);
void PIQ_draw_filled_circle(int x, int y, int radius, PIQ_Color color);
/* Outline and filled ellipse of centre (x, y), with radius_x across and
 * radius_y up and down. */
void PIQ_draw_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color);
void PIQ_draw_filled_ellipse(int x, int y, int radius_x, int radius_y, PIQ_Color color);

/* Curve through the n control points (xs[i], ys[i]) in order (n >= 3); the
 * arrays are only read. */
void PIQ_draw_bezier_curve(const int* xs, const int* ys, int n, PIQ_Color color);

/* Closed outline / filled polygon of the n vertices (xs[i], ys[i]). */
void PIQ_draw_polygon(const int* xs, const int* ys, int n, PIQ_Color color);
void PIQ_draw_filled_polygon(const int* xs, const int* ys, int n, PIQ_Color color);

/* ------------------------------------------------------------------------
 * Text and text boxes (default font, embedded in the library)
 * --------------------------------------------------------------------- */

/* Texts of any length are measured and drawn: a line is handed to the
 * font renderer in pieces of at most 1024 bytes (cut between characters)
 * laid one after the other, so a very long line costs time in proportion
 * to its length and never the renderer's stack; no kerning is applied
 * across a cut. Of a line wider than the window only the pieces inside it
 * are rendered. Widths, heights and positions that would go beyond the
 * range of an int stop at its limit (INT_MAX or INT_MIN). */

/* Draws one line of text with the top-left corner of its box at (x, y). */
void PIQ_draw_text(int x, int y, const char* text, PIQ_Color color);

/* Writes the size in pixels of the box that PIQ_draw_text covers. An empty
 * or null text is 0 wide and one line high. */
void PIQ_get_size_of_text(const char* text, int* width, int* height);

/* Draws a box just large enough for the text, its lines split at "\n" and
 * interline pixels apart: background filled, 1-pixel border, each line
 * justified inside the box. Colours: border, text, background. */
void PIQ_draw_adapted_text_box(int x, int y, const char* text, int interline,
                               PIQ_Color border_color, PIQ_Color text_color,
                               PIQ_Color background_color,
                               PIQ_Text_justification justification);

/* Writes the size of the box that PIQ_draw_adapted_text_box draws for the
 * same text and interline. */
void PIQ_get_size_of_adapted_text_box(const char* text, int interline, int* width, int* height);

/* Draws a box of exactly width x height pixels; the block of lines is placed
 * in it by the horizontal and vertical positions and each line justified in
 * the block. Text that does not fit is clipped to the box. */
void PIQ_draw_text_box(int x, int y, int width, int height, const char* text, int interline,
                       PIQ_Color border_color, PIQ_Color text_color,
                       PIQ_Color background_color, PIQ_Text_justification justification,
                       PIQ_Horizontal_position horizontal, PIQ_Vertical_position vertical);

/* ------------------------------------------------------------------------
 * Fonts
 * --------------------------------------------------------------------- */

/* Loads a TrueType or OpenType font file (.ttf, .otf, .ttc) at a size in
 * points (1 to 1000). Returns null, with the reason in PIQ_get_last_error,
 * when the file is missing, empty, not a font or damaged, or the size is out
 * of range. The program owns the font and frees it with PIQ_free_font. */
PIQ_Font PIQ_load_font(const char* path, int size);
/* Releases the font and the texts the library rendered in it; null is
 * accepted. */
void PIQ_free_font(PIQ_Font font);

/* Like PIQ_draw_text and PIQ_get_size_of_text, in the given font: the
 * measured width x height is the box that the drawn text covers, its
 * top-left corner at (x, y). A null font draws nothing and measures 0 x 0. */
void PIQ_draw_text_with_font(int x, int y, const char* text, PIQ_Font font, PIQ_Color color);
void PIQ_get_size_of_text_with_font(const char* text, PIQ_Font font, int* width, int* height);

/* ------------------------------------------------------------------------
 * Input boxes
 * --------------------------------------------------------------------- */

/* Creates an input box at (x, y), width x height pixels: a 1-pixel border, the
 * background, the prompt (copied) at the left and the typed text after it,
 * on one line centred in height, all in the text colour. Returns its handle;
 * the program frees it with PIQ_free_input_box.
 *
 * Focus. A click (left, middle or right button) in a box gives it the focus
 * (the last created box wins where boxes overlap). While a box has the
 * focus, every key and mouse event goes to it and none is reported to the
 * program, by PIQ_get_event or by the waits. Typing inserts the character at
 * the end of the text (UTF-8, accented letters included; control keys insert
 * nothing); Backspace removes the last character; the text holds at most
 * 1024 bytes. Return (or the keypad's Enter) validates: a PIQ_INPUT_BOX event
 * carrying a newly allocated copy of the text and the box's handle joins the
 * queue, the box is emptied and gives the focus up. Escape, or a click outside
 * every box, gives the focus up and keeps the text; a click in another box
 * moves the focus there. The click or key that gives the focus up is the
 * box's too. A key or button release goes where its press went. A text wider than the box slides left so that
 * its end stays visible; the focused box shows a caret after the text. */
PIQ_Input_box PIQ_create_input_box(int x, int y, int width, int height,
                                   PIQ_Color border_color, PIQ_Color text_color,
                                   PIQ_Color background_color, const char* prompt);

/* Releases the box (null: nothing). Its validated texts not yet taken with
 * PIQ_get_event are dropped with it. */
void PIQ_free_input_box(PIQ_Input_box box);

/* Draws every input box that exists into the back buffer, in the order of
 * their creation, the focused one with its caret. */
void PIQ_draw_all_input_boxes(void);

/* Shows an input box at once (drawn into the back buffer and shown on the
 * screen), with the focus, whatever was clicked before; waits until the user
 * validates it with Return, then puts back the picture that the box covered
 * (in the back buffer, shown by the next PIQ_actualise_window) and stores a
 * newly allocated copy of the typed text in *text (free it with free(); a
 * null text pointer is accepted). Clicks and Escape do not end it. Without a
 * window it stores an empty text at once. When the window is closed and an
 * exit function is registered, it ends with what was typed so far. */
void PIQ_wait_input_box(int x, int y, int width, int height, PIQ_Color border_color,
                        PIQ_Color text_color, PIQ_Color background_color,
                        const char* prompt, char** text);

/* ------------------------------------------------------------------------
 * Waits
 *
 * They block, sleeping until input comes (no busy loop), and a window close
 * during them ends the program as anywhere else. They take the pending
 * events in order: a key wait ends on a key press (releases do not count), a
 * mouse wait on a press of the left, middle or right button (the wheel does
 * not count). The events taken while waiting that do not end the wait are
 * dropped, but for input-box answers, which stay for PIQ_get_event. Each
 * returns the kind of the event that ended it (PIQ_KEY or PIQ_MOUSE_BUTTON)
 * and writes its values (key, modifiers and Unicode character of the press;
 * position of the click) into the non-null out-parameters; the others are not
 * written. PIQ_NONE means that the time ran out (a time of 0 or less only
 * looks at the pending events), or that the window was closed while an exit
 * function is registered (so that the program regains control), or, for a
 * wait without time limit, that there is no window.
 * --------------------------------------------------------------------- */

/* Waits for seconds (fractions allowed; 0 or less returns at once). Events
 * stay queued. With an exit function registered, a window close does not
 * shorten it. */
void PIQ_wait_seconds(double seconds);

/* Wait for a click; for a key press; for a key press or until the seconds
 * have passed; for a click or until the seconds have passed; for a key press
 * or a click; for either or until the seconds have passed (each returns
 * PIQ_KEY or PIQ_MOUSE_BUTTON, or PIQ_NONE when the time ran out). Null
 * out-parameters are not written; the note at the head of this section
 * says which events end them. */
PIQ_Event PIQ_wait_mouse(int* x, int* y);
PIQ_Event PIQ_wait_keyboard(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod, int* unicode);
PIQ_Event PIQ_wait_keyboard_or_seconds(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod,
                                       int* unicode, double seconds);
PIQ_Event PIQ_wait_mouse_or_seconds(int* x, int* y, double seconds);
PIQ_Event PIQ_wait_keyboard_or_mouse(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod,
                                     int* unicode, int* x, int* y);
PIQ_Event PIQ_wait_keyboard_or_mouse_or_seconds(PIQ_Keyboard_button* key,
                                                PIQ_Keyboard_modifier* mod, int* unicode,
                                                int* x, int* y, double seconds);

/* ------------------------------------------------------------------------
 * Events and device state
 * --------------------------------------------------------------------- */

/* Takes the oldest pending event and returns its kind, or PIQ_NONE at once
 * when none is pending; it never blocks. Writes into the non-null
 * out-parameters, for a key (PIQ_KEY): key, mod, unicode (0 for a release),
 * state; for an input box (PIQ_INPUT_BOX): text (newly allocated, free it
 * with free(); not made when text is null) and box; for a mouse motion:
 * x, y; for a mouse button: x, y, button (4 and 5 are the wheel), state.
 * The others are not written. Events wait in a queue of 4096; when the
 * program reads none, the oldest key and mouse events make room for new
 * ones.
 *
 * Key values are the same on both SDL 1.2 implementations for the keys both
 * report: mod holds the modifiers held before the key, so a modifier key's
 * own press or release does not carry its own bit (Shift's press: NONE);
 * Ctrl with a letter gives the letter's control code as unicode (Ctrl+A and
 * Ctrl+a: 1, ... Ctrl+Z: 26). A key held down before the window had the
 * keyboard focus gives no press (SDL 3 underneath would send presses of the
 * modifiers held; the library drops them), only its release later. One
 * difference is left as each gives it: keys
 * whose symbol depends on the keyboard layout and that SDL 2 names by their
 * place, such as the number row of a French keyboard, come as the printed
 * symbol with the classic SDL 1.2 (PIQ_KEYBOARD_AMPERSAND, and
 * PIQ_KEYBOARD_WORLD_73 for the é key) and as PIQ_KEYBOARD_1 ...
 * PIQ_KEYBOARD_0 with sdl12-compat; their unicode, and so what input boxes
 * receive, is the same on both. On Windows, whose SDL 1.2 names keys by
 * their place, the library gives the classic SDL 1.2's values on X11: the
 * character the key types without Shift when it is printable Latin-1 (a
 * letter in lower case; PIQ_KEYBOARD_WORLD_73 for the é key of a French
 * keyboard, PIQ_KEYBOARD_AMPERSAND for its 1 key), the key's own name
 * otherwise. */
PIQ_Event PIQ_get_event(PIQ_Keyboard_button* key, PIQ_Keyboard_modifier* mod, int* unicode,
                        char** text, PIQ_Input_box* box, int* x, int* y,
                        PIQ_Mouse_button* button, PIQ_Button_state* state);

/* Present state of a key, of the pointer (window pixels) and of a mouse
 * button, fresh at each call even when the program reads no events. Unknown
 * keys and buttons, and everything without a window, read as released and
 * (0, 0). */
PIQ_Button_state PIQ_get_keyboard_state(PIQ_Keyboard_button key);
void PIQ_get_mouse_position(int* x, int* y);
PIQ_Button_state PIQ_get_mouse_button_state(PIQ_Mouse_button button);

/* Non-zero when the modifiers include that key, left or right (AltGr is
 * PIQ_KEYBOARD_KMOD_MODE), or the lock. */
int PIQ_shift_key_was_pressed(PIQ_Keyboard_modifier mod);
int PIQ_ctrl_key_was_pressed(PIQ_Keyboard_modifier mod);
int PIQ_alt_key_was_pressed(PIQ_Keyboard_modifier mod);
int PIQ_meta_key_was_pressed(PIQ_Keyboard_modifier mod);
int PIQ_altgr_key_was_pressed(PIQ_Keyboard_modifier mod);
int PIQ_caps_lock_is_on(PIQ_Keyboard_modifier mod);
int PIQ_num_lock_is_on(PIQ_Keyboard_modifier mod);

/* The key's constant name, "PIQ_KEYBOARD_a"; "PIQ_KEYBOARD_UNKNOWN" for a
 * value that is no key. The library's text: never free it. */
const char* PIQ_convert_keyboard_button_to_string(PIQ_Keyboard_button key);

/* The modifiers as "PIQ_KEYBOARD_KMOD_LSHIFT | PIQ_KEYBOARD_KMOD_NUM" (the
 * single bits, in increasing order), or "PIQ_KEYBOARD_KMOD_NONE" when no
 * named bit is set; newly allocated, free it with free(). */
char* PIQ_convert_keyboard_mod_to_string(PIQ_Keyboard_modifier mod);

/* The character of a Unicode code point as UTF-8 ("é" for 233); newly
 * allocated, free it with free(). Characters that cannot be drawn get a
 * drawable name instead: the control characters 0 to 31 their ASCII
 * abbreviation in angle brackets ("<NUL>" for 0, which is what a key that
 * produces no character reports, "<ESC>" for 27, "<CR>" for 13), 127
 * "<DEL>", 128 to 159 "<U+0080>" to "<U+009F>"; a value that is no
 * character (negative, a surrogate, beyond 0x10FFFF) gives "\xEF\xBF\xBD",
 * the replacement character. */
char* PIQ_convert_unicode_to_string(int unicode);

/* Registers a function that the library calls, once, with data, when the
 * user closes the window, instead of ending the program; the window stays
 * usable and later closes do not call it again. The call happens inside a
 * library operation that reads input (PIQ_actualise_window, PIQ_get_event,
 * the waits, the device-state calls); input waits then return PIQ_NONE.
 * Registering again replaces the function (and it may be called once more);
 * a null function makes a close end the program again. */
void PIQ_execute_at_exit(void (*function)(void* data), void* data);

/* ------------------------------------------------------------------------
 * Time, date, frame pacing
 * --------------------------------------------------------------------- */

/* Milliseconds since the program started. */
int PIQ_get_time(void);

/* The local date and time (in the time zone of TZ, or the system's): seconds
 * 0 to 59 (60 on a leap second), minutes 0 to 59, hours 0 to 23, day of the
 * month 1 to 31, month 0 to 11 (0 = January), the year as it is (2026),
 * day_of_the_week 0 to 6 (0 = Sunday). Null pointers are not written. */
void PIQ_get_date(int* seconds, int* minutes, int* hours, int* day, int* month, int* year,
                  int* day_of_the_week);

/* Sets the pace of PIQ_delay_according_to_frame_rate, in frames a second
 * (24 until changed). A rate that is not a positive number is refused and
 * the pace stays as it was. The next delay starts a new series of frames. */
void PIQ_change_frame_rate(double frames_per_second);

/* Waits until the start of the next frame period, so that a loop calling it
 * once a turn runs at the frame rate. The frame deadlines are fixed in
 * advance, one period apart from the first call on, so the rate holds on
 * average whatever each turn costs: a turn that ran late is made up by the
 * shorter waits of the next ones, and only a turn later than one whole
 * period starts the series afresh (no burst of catch-up frames). A window
 * close is seen while waiting. */
void PIQ_delay_according_to_frame_rate(void);

/* ------------------------------------------------------------------------
 * Random values (a generator seeded at start)
 * --------------------------------------------------------------------- */

/* An integer from lower to upper, both included (bounds in any order). */
int PIQ_get_random_integer(int lower, int upper);
/* A real in [lower, upper). */
double PIQ_get_random_double(double lower, double upper);
/* 0 or 1. */
int PIQ_get_random_boolean(void);

/* ------------------------------------------------------------------------
 * Images (held as 32-bit RGBA)
 * --------------------------------------------------------------------- */

/* Loads a PNG (any colour type and depth, interlaced or not) or JPEG file
 * into 32-bit RGBA with straight alpha: a transparent pixel keeps its
 * colour (a PNG's transparent colour key becomes alpha 0). Returns null,
 * with the reason in PIQ_get_last_error, for a missing, empty, truncated,
 * damaged or unknown file, or a picture larger than 16384 pixels a side or
 * 32 million pixels. The program owns the image and frees it with
 * PIQ_free_image (null accepted). */
PIQ_Image PIQ_load_image(const char* path);
/* Releases the image (null: nothing). */
void PIQ_free_image(PIQ_Image image);
/* Writes the image's size in pixels (0 x 0 for a null image). */
void PIQ_get_image_size(PIQ_Image image, int* width, int* height);

/* Draws the image with its top-left corner at (x, y), each pixel mixed over
 * the back buffer by its alpha: 255 covers, 0 leaves the buffer unchanged,
 * a between gives (image * a + buffer * (255 - a)) / 255, rounded. What
 * falls outside the window is clipped. */
void PIQ_draw_image(PIQ_Image image, int x, int y);

/* Scales the image in place, smoothly, keeping its proportions, to the
 * largest size within width x height (the other side rounded to the nearest
 * pixel, at least 1); -1 (any negative value) leaves that side unbounded.
 * Both unbounded, a bound of 0, or a result beyond the size limit of
 * PIQ_load_image leave the image as it is. */
void PIQ_resize_image_with_proportions(PIQ_Image image, int width, int height);

/* Replaces the alpha of every pixel by alpha (clamped to 0..255); the
 * colours stay. Note the order: alpha first, then the image. */
void PIQ_set_alpha_on_image(int alpha, PIQ_Image image);

/* Writes the components (0 to 255) of the pixel (x, y), into those of the
 * four outputs that are not null; returns 0, or -1 (writing nothing) for a
 * point outside the image or a null image. */
int PIQ_get_pixel_on_image(PIQ_Image image, int x, int y, int* red, int* green, int* blue,
                           int* alpha);

/* A new image holding a copy of the rectangle x, y, width x height of the
 * image, clipped to the image; independent of it (either may be changed or
 * freed). Null when nothing of the rectangle lies in the image. The program
 * frees it with PIQ_free_image. */
PIQ_Image PIQ_copy_partial_image(PIQ_Image image, int x, int y, int width, int height);

/* ------------------------------------------------------------------------
 * Audio: sounds and music (Ogg Vorbis, WAV)
 * --------------------------------------------------------------------- */

/* Opens the audio device (44.1 kHz stereo, sounds start within about 25 ms)
 * with 32 mixing channels. Returns 0 on success (also when it is already
 * open), non-zero when no device can be opened (the reason is kept for
 * PIQ_get_last_error); the audio calls then do nothing. Sounds and music
 * can only be loaded while the audio is open. */
int PIQ_init_audio(void);
/* Stops every sound and the music and closes the device. Sounds and musics
 * still loaded stay valid handles to free (and, after a new PIQ_init_audio,
 * to play). */
void PIQ_free_audio(void);

/* Loads a music (Ogg Vorbis, WAV, ...) to be streamed from its file while
 * it plays; null when the file cannot be read or decoded, or when the audio
 * is not open. An Ogg file is read through once first: one cut short or
 * damaged inside (a page whose checksum is wrong) is refused rather than
 * played in part. A WAV file that is not stereo is made stereo as it loads
 * where SDL 3 is underneath (its own conversion of such a stream is wrong
 * there), so that it plays the same everywhere. Free it with PIQ_free_music. */
PIQ_Music PIQ_load_music(const char* path);
/* Plays the music at a volume from 0.0 to 1.0 (clamped) and returns at
 * once; it replaces the music playing, if any. loops counts as SDL_mixer
 * does: -1 (or any negative value) plays it for ever, starting again each
 * time it ends, until PIQ_stop_music; 0 and 1 play it once; n from 2 on
 * plays it n + 1 times. Null: nothing happens. */
void PIQ_play_music(PIQ_Music music, float volume, int loops);
/* Stops the music playing, if any. */
void PIQ_stop_music(void);
/* Releases the music (stopping it first if it is playing); null is fine. */
void PIQ_free_music(PIQ_Music music);

/* Loads a sound (Ogg Vorbis, WAV, ...) into memory, decoded to the device's
 * format; null when the file cannot be read or decoded (an Ogg file cut
 * short or damaged inside included, as for PIQ_load_music), or when the
 * audio is not open. Free it with PIQ_free_sound. */
PIQ_Sound PIQ_load_sound(const char* path);
/* Plays the sound once at a volume from 0.0 to 1.0 (clamped) and returns at
 * once. A new play does not cut the previous ones: up to 32 sounds overlap,
 * and beyond that the one that has played longest gives way. Null: nothing
 * happens. */
void PIQ_play_sound(PIQ_Sound sound, float volume);
/* Silences every sound playing (not the music). */
void PIQ_stop_all_sounds(void);
/* Releases the sound (cutting it first wherever it plays); null is fine. */
void PIQ_free_sound(PIQ_Sound sound);

/* ------------------------------------------------------------------------
 * Animations
 * --------------------------------------------------------------------- */

/* An empty animation with room for nb_frames frames, each made of one image
 * per layer and one sound (or none) per channel. Null when nb_frames or
 * nb_layers is below 1, nb_channels below 0, or nb_layers or nb_channels
 * above 1024. Free it with
 * PIQ_free_animation, after its players. */
PIQ_Animation PIQ_create_animation(int nb_frames, int nb_layers, int nb_channels);

/* Appends a frame after those already added. images holds one image per
 * layer (a null entry, or a null array, leaves the layer empty); sounds
 * holds one sound per channel (a null entry is silence) or is null for a
 * silent frame. The frame stays current for delay player updates (at least
 * 1). The animation refers to the images and sounds without copying them:
 * they must outlive it, and the program frees them (a free of one of them
 * before the animation is refused). Returns 0, or -1 (adding nothing) when
 * the animation is null, full or freed, the delay is below 1, or an image
 * or sound was freed. */
int PIQ_add_frame_in_animation(PIQ_Image* images, PIQ_Sound* sounds, int delay,
                               PIQ_Animation animation);
/* Releases the animation (not its images and sounds); null is fine. Refused
 * while players of it remain. An animation taken from a book belongs to the
 * book: this leaves it alone. */
void PIQ_free_animation(PIQ_Animation animation);

/* A player of the animation: its first frame current, playing forwards,
 * every channel's sound off, at full volume. A player goes round the frames
 * actually added (an animation created for 6 frames with 4 added plays 4),
 * including frames added after it was created; with no frame it shows
 * nothing. The animation must outlive the player. Null for a null
 * animation. Free it with PIQ_free_animation_player. */
PIQ_Animation_player PIQ_create_animation_player(PIQ_Animation animation);
/* Releases the player (null: nothing); its animation stays. */
void PIQ_free_animation_player(PIQ_Animation_player player);
/* From now on, updates go forwards: after the last frame comes the first. */
void PIQ_play_animation_player(PIQ_Animation_player player);
/* From now on, updates go backwards: before the first frame comes the last.
 * The current frame and the updates it has counted stay as they are. */
void PIQ_play_revert_animation_player(PIQ_Animation_player player);
/* One step of the player: it counts one update of the current frame, and
 * once the frame has had its delay's worth it moves to the next frame in
 * the player's direction. Each frame thus stays current for exactly its
 * delay in updates, the first one included: with delays of 4, a loop that
 * updates and then draws shows frame 1 on turns 1 to 4, frame 2 on turns 5
 * to 8, and so on. */
void PIQ_update_animation_player(PIQ_Animation_player player);
/* Draws the current frame's image of that layer with its top-left corner at
 * (x, y), as PIQ_draw_image does; nothing for an empty layer, a layer out of
 * range or a null player. */
void PIQ_draw_image_from_animation_player(PIQ_Animation_player player, int layer, int x, int y);
/* Plays the current frame's sound of the channel, once per frame entry: the
 * first call after a frame became current (the first frame: after the
 * player's creation) plays it, if the frame has a sound there and the
 * channel is on, at the channel's volume; further calls during the same
 * frame do nothing. A frame that comes up while its channel is off stays
 * silent even if the channel is turned on before it ends. */
void PIQ_play_sound_from_animation_player(PIQ_Animation_player player, int channel);
/* Switch a channel's sounds on or off (a channel out of range: nothing). */
void PIQ_turn_on_sound_of_animation_player(PIQ_Animation_player player, int channel);
void PIQ_turn_off_sound_of_animation_player(PIQ_Animation_player player, int channel);
/* The volume, 0.0 to 1.0 (clamped), at which the channel's next sounds play. */
void PIQ_change_sound_volume_of_animation_player(PIQ_Animation_player player, int channel,
                                                 float volume);

/* Loads an animation book: an XML file describing named animations, whose
 * frames name their images in image_directory (a whole file, or a rectangle
 * of it, so that one sprite sheet serves many frames; each file is loaded
 * once) and their sounds in sound_directory. The format:
 *
 *     <animation_book>
 *       <animation name="walk" frames="2" layers="1" channels="1">
 *         <frame delay="4">
 *           <image layer="0" file="creature.png" x="0" y="0" width="79" height="79"/>
 *           <sound channel="0" file="walk.ogg"/>
 *         </frame>
 *         <frame delay="4">
 *           <image layer="0" file="creature.png" x="80" y="0" width="79" height="79"/>
 *         </frame>
 *       </animation>
 *     </animation_book>
 *
 * name (unique in the book), layers (1 to 1024) and every delay (1 or more)
 * are required; channels (0 to 1024) defaults to 0, layer and channel to 0; frames, when
 * given, must be the number of frame elements. Every frame has exactly one
 * image for each layer and at most one sound per channel. File names are
 * relative to their directory and may not leave it. docs/animation_book.md
 * tells more. When the audio is not open the sounds' files must exist but
 * the animations are silent.
 *
 * Returns null, with the reason for PIQ_get_last_error, when the book cannot
 * be read, is not well-formed XML, has a document type declaration, breaks
 * any rule above, names an image or sound that cannot be loaded, or holds no
 * animation. Free it with PIQ_free_animation_book. */
PIQ_Animation_book PIQ_load_animation_book(const char* path, const char* image_directory,
                                           const char* sound_directory);
/* The book's animation of that name, or null (also for a null book or
 * name). It belongs to the book: do not free it; it lives until the book is
 * freed. */
PIQ_Animation PIQ_get_animation_from_name(PIQ_Animation_book book, const char* name);
/* Releases the book with its animations, images and sounds; free the
 * players of its animations first (it is refused while they remain). Null
 * is fine. */
void PIQ_free_animation_book(PIQ_Animation_book book);

/* ------------------------------------------------------------------------
 * XML documents (paths are XPath 1.0, given as printf formats)
 * --------------------------------------------------------------------- */

/* Loads the XML document at path. Returns a handle to release with
 * PIQ_free_xml, or null (reason in PIQ_get_last_error) when the file is
 * missing, unreadable or not well-formed XML.
 * The document is read safely whatever its origin: no network access, no
 * DTD is loaded, external entities are never read, entity references are
 * not expanded (one declared in the document stands for no text in the
 * values below; the predefined ones, &amp; and the like, and character
 * references are read as usual), XInclude is not processed, and documents
 * nested deeper than 256 elements or with a single text of more than
 * 10 MB are refused. */
PIQ_Xml PIQ_load_xml(const char* path);
/* Releases the document (nothing for null). Texts read from it are the
 * caller's and stay valid. */
void PIQ_free_xml(PIQ_Xml xml);

/* The value queries. path is an XPath 1.0 location path written as a
 * printf format, followed by the values for its conversions, as in
 *     PIQ_get_string_value_from_xml(xml, &text, "/a/b[%d]", i);
 * It is expanded whatever its length. It must designate nodes: the first
 * of them in document order is read, as
 *  - an element: its whole text content, that of its descendants included,
 *    in document order (comments and processing instructions left out);
 *  - an attribute (a path ending in /@name): its value;
 *  - a text node (a path ending in /text()): its text.
 * Any other node, or an expression that gives a number, a string or a
 * boolean (count(...), "'a'"), is a failure. Indexes count from 1: [1] is
 * the first match (among the children of one parent: with two lists,
 * "/r/list/item[2]" is the second item of each). No namespace prefix is
 * known: an element in a namespace is reached as *[local-name()='name'].
 * Each returns 0 after storing the value in *value (a null value is not
 * written), and -1, writing nothing, when the document is null, the path
 * is null or not valid XPath, it designates nothing or nothing readable, or
 * the text is not of the type asked for. The reason is kept for
 * PIQ_get_last_error; nothing is printed.
 *
 * String: *value receives a newly allocated copy of the text, in UTF-8,
 * blanks kept; release it with free(). */
int PIQ_get_string_value_from_xml(PIQ_Xml xml, char** value, const char* path, ...);
/* Integer: the whole text, blanks (space, tab, line feed, carriage return)
 * around it aside, must be a decimal integer with an optional sign, within
 * the range of int: "42", " -7 ", "+3" and "007" (7) are read; "", "4 2",
 * "3.0", "0x10", "12abc" and "99999999999" are failures. */
int PIQ_get_integer_value_from_xml(PIQ_Xml xml, int* value, const char* path, ...);
/* Real: the whole text, blanks around it aside, must be a real in decimal
 * notation: optional sign, digits with an optional decimal point (".",
 * whatever the program's locale) and an optional exponent: "3.5", "-2",
 * ".5", "5.", "1e3", " 6.02E23 " are read. "inf", "nan", hexadecimal reals,
 * "3,5", "1e" and values beyond the range of a double ("1e400", or
 * "1e-400", which would become 0) are failures; a tiny value that a double
 * still holds approximately ("1e-310") is read. */
int PIQ_get_double_value_from_xml(PIQ_Xml xml, double* value, const char* path, ...);

/* The number of nodes (elements, or attributes for a path ending in
 * /@name) that the path, a printf format as above, designates: 0 when
 * none, and also when the document or the path is null or the path is not
 * a valid location path. */
int PIQ_get_number_of_objects_from_xml(PIQ_Xml xml, const char* path, ...);

/* ------------------------------------------------------------------------
 * Paths
 * --------------------------------------------------------------------- */

/* The working directory (an absolute path), as it is at the time of the
 * call; null when it cannot be read (it was removed, for example). */
const char* PIQ_get_current_directory(void);
/* The directory for temporary files: TMPDIR when it is set and not empty,
 * else "/tmp"; given as it is, without checks. */
const char* PIQ_get_temporary_directory(void);
/* The user's home directory: HOME when it is set and not empty, else the
 * user's entry in the password database; null when there is neither. */
const char* PIQ_get_home_directory(void);
/* The three texts above are the library's: never free them. Each stays
 * valid until the end of the program, even after a later call gives
 * another text (because the directory or the variable changed). */

/* Tests on what is at path (symbolic links are followed: a link to a file
 * is a file, a dangling link is nothing). Each gives 1 or 0; a null or
 * empty path gives 0. */
int PIQ_path_exists(const char* path);
int PIQ_path_is_a_file(const char* path);      /* a regular file */
int PIQ_path_is_a_directory(const char* path);
/* Tests on the text alone, nothing is looked up: a path is absolute when it
 * begins with "/", relative when it is not empty and does not. A null or
 * empty path is neither (both give 0). */
int PIQ_path_is_absolute(const char* path);
int PIQ_path_is_relative(const char* path);

/* Joins the parts, given up to a null pointer, as in
 *     PIQ_build_path(directory, "images", "creature.png", NULL);
 * Where two parts meet, the "/" at the end of the one and at the start of
 * the next become exactly one "/": ("a/", "/b") gives "a/b", ("/", "b")
 * gives "/b". A part beginning with "/" does not restart the path. Empty
 * parts are skipped. Nothing else is changed: the start of the first part,
 * the end of the last, and "//", "./" or ".." inside a part stay as they
 * are (("/w", "./d/./f.png") gives "/w/./d/./f.png"). Returns a newly
 * allocated text (free it; "" when every part is empty), or null when
 * first is null. */
char* PIQ_build_path(const char* first, ...);
/* The path split at its last "/", each result newly allocated (free it),
 * null for a null path. For a path that names something, the two joined
 * with PIQ_build_path name the same place again.
 * Base name: what follows the last "/", the whole path when there is none:
 *     "/a/b/c.png" -> "c.png", "x" -> "x", "a/b/" -> "", "/" -> "", "" -> "".
 * Directory name: what comes before the last "/", without the "/" (nor a
 * run of them); the root stays "/", and a path without "/" is in the
 * working directory, ".":
 *     "/a/b/c.png" -> "/a/b", "/x" -> "/", "a/b/" -> "a/b", "a//b" -> "a",
 *     "x" -> ".", "" -> ".". */
char* PIQ_get_base_name(const char* path);
char* PIQ_get_directory_name(const char* path);

/* ------------------------------------------------------------------------
 * Library information and diagnostics
 * --------------------------------------------------------------------- */

/* The library's name ("PIQ"), version (the project's, "1.0.0" now), licence ("GPL") and the
 * web address where its source is distributed (set when the library is
 * built, with the CMake setting PIQ_WEB_DISTRIBUTION; without one, a text
 * in parentheses that says there is no public address). Library-owned texts, valid until the program ends: do not free
 * them. */
const char* PIQ_get_package_name(void);
const char* PIQ_get_version(void);
const char* PIQ_get_licence(void);
const char* PIQ_get_web_distribution(void);

/* Why the last call that failed did so (which file, what was wrong, from
 * which working directory), or "" when nothing failed yet. */
const char* PIQ_get_last_error(void);

/* ------------------------------------------------------------------------
 * Inside the header: points without a call (programs call PIQ_draw_point)
 *
 * A picture plotted point by point makes hundreds of thousands of points a
 * frame, and a call costs each of them more than writing the pixel. The
 * library keeps here where an opaque point goes while writing its pixel is
 * all it takes: the window's back buffer, in the usual pixel layout
 * (0x??RRGGBB), all of it already marked as changed (for the next present
 * and for a screen load). At any other time pixels is null, and every point
 * is a call.
 * --------------------------------------------------------------------- */

typedef struct piq_point_path {
    uint32_t* pixels;  /* the top-left pixel; null: every point is a call */
    ptrdiff_t pitch;   /* pixels from one row to the next */
    uint32_t width, height;
    uint32_t opaque;   /* the bits set in every pixel beside its colour */
} piq_point_path;
extern piq_point_path piq_points;

static inline void piq_draw_point_in_place(int x, int y, PIQ_Color color)
{
    const piq_point_path* p = &piq_points;
    /* (unsigned) also sends negative coordinates to the call. */
    if ((color & 0xFF) == 0xFF && p->pixels && (uint32_t)x < p->width && (uint32_t)y < p->height)
        p->pixels[y * p->pitch + x] = (color >> 8) | p->opaque;
    else
        PIQ_draw_point(x, y, color);
}
/* (PIQ_draw_point) in parentheses is still the call. */
#define PIQ_draw_point(x, y, color) piq_draw_point_in_place((x), (y), (color))

#ifdef __cplusplus
}
#endif

#endif /* PIQ_H */
