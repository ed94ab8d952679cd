// beginner 10 - key codes
// What the library tells about a key press: the key, the modifiers held,
// the character code and the character. Every press gives a report, printed
// on standard output and shown under the instructions. The program never
// stops by itself: close the window to quit.
#include <piq.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Erases the window and draws the instructions (without showing them).
void draw_sentence(int width, int height)
{
    PIQ_draw_filled_rectangle(0, 0, width, height, PIQ_rgba(0, 0, 0, 255));
    PIQ_draw_adapted_text_box(10, 50,
                              "Appuyez sur une touche pour connaître :\n"
                              "    - son code,\n"
                              "    - son mode,\n"
                              "    - son code unicode,\n"
                              "    - le caractère qui lui est associé.",
                              3, PIQ_rgba(0, 0, 0, 255), PIQ_rgba(0, 255, 0, 255),
                              PIQ_rgba(0, 0, 0, 255), PIQ_TEXT_LEFT);
}

int SDL_main(int argc, char** argv)
{
    int width = 640;
    int height = 480;
    PIQ_Keyboard_button sym;
    const char* sym_string;  // the library's text: never freed
    PIQ_Keyboard_modifier mod;
    char* mod_string;  // ours to free
    int unicode;
    char unicode_string[256];
    char* character;  // ours to free
    const char* text =
        "Information sur la touche:\n"
        "-------------------------\n"
        "Sym : %s \n"
        "Mod : %s \n"
        "Unicode : %s \n"
        "Caractère : %s \n"
        "\n";
    int text_size;
    char* final_text;  // ours to free

    PIQ_create_window("beginner - 10 - Le code des touches du clavier",
                      "codes - touches du clavier", width, height);
    draw_sentence(width, height);
    PIQ_actualise_window();

    while (1) {
        PIQ_wait_keyboard(&sym, &mod, &unicode);

        // The four values as texts.
        sym_string = PIQ_convert_keyboard_button_to_string(sym);
        mod_string = PIQ_convert_keyboard_mod_to_string(mod);
        character = PIQ_convert_unicode_to_string(unicode);
        snprintf(unicode_string, 256, "%d", unicode);

        // The report's block: the template (whose four "%s" are counted
        // too, so it is a little larger than needed) plus the four texts,
        // plus one byte for the terminating zero. When the memory runs out
        // (a null text or a null block) the report of this key is skipped:
        // nothing is written through a missing block, and the next key is
        // awaited as usual.
        final_text = NULL;
        if (sym_string != NULL && mod_string != NULL && character != NULL) {
            text_size = strlen(text) + strlen(sym_string) + strlen(mod_string)
                        + strlen(unicode_string) + strlen(character);
            final_text = (char*) malloc(text_size + 1);
        }

        if (final_text != NULL) {
            snprintf(final_text, text_size + 1, text, sym_string, mod_string, unicode_string,
                     character);
            printf("%s", final_text);

            // The new report replaces the previous one on the screen.
            draw_sentence(width, height);
            PIQ_draw_adapted_text_box(10, 160, final_text, 6, PIQ_rgba(0, 0, 0, 255),
                                      PIQ_rgba(0, 255, 0, 255), PIQ_rgba(0, 0, 0, 255),
                                      PIQ_TEXT_LEFT);
            PIQ_actualise_window();
        }

        free(character);
        free(mod_string);
        free(final_text);
    }
}
