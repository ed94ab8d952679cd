// A program that loads, draws and frees one of nearly everything the
// library offers, for the allocation-failure test: run with fail_alloc.so
// preloaded, it starts the count of allocations once SDL is up, then goes
// on past every refusal (a null handle, a failure status) to the end.
// It must end with status 0, or 1 when the window cannot be opened (the
// library then says why and ends the program), never with a crash.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "piq.h"

namespace {

void start_counting()
{
    using Start = void (*)();
    if (auto start = reinterpret_cast<Start>(dlsym(RTLD_DEFAULT, "fail_allocation_start"))) start();
}

void images_and_text()
{
    PIQ_Image image = PIQ_load_image("./data/images/creature.png");
    int w = 0, h = 0;
    PIQ_get_image_size(image, &w, &h);
    PIQ_draw_image(image, 2, 2);
    PIQ_free_image(image);

    PIQ_draw_text(4, 4, "Allocations: bonjour, été", PIQ_COLOR_WHITE);
    PIQ_get_size_of_text("deux\nlignes", &w, &h);
    PIQ_draw_adapted_text_box(5, 5, "une boîte\nà deux lignes", 3, PIQ_COLOR_RED, PIQ_COLOR_WHITE, PIQ_COLOR_BLACK,
                              PIQ_TEXT_LEFT);
    PIQ_get_size_of_adapted_text_box("a\nb\nc", 2, &w, &h);
    PIQ_draw_text_box(1, 1, 80, 40, "un texte coupé à la largeur de la boîte", 1, PIQ_COLOR_RED, PIQ_COLOR_WHITE,
                      PIQ_COLOR_BLACK, PIQ_TEXT_CENTER, PIQ_HORIZONTAL_LEFT, PIQ_VERTICAL_TOP);

    PIQ_Font font = PIQ_load_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
    PIQ_draw_text_with_font(3, 30, "DejaVu", font, PIQ_COLOR_GREEN);
    PIQ_get_size_of_text_with_font("DejaVu", font, &w, &h);
    PIQ_free_font(font);

    PIQ_Input_box box = PIQ_create_input_box(10, 60, 100, 20, PIQ_COLOR_WHITE, PIQ_COLOR_WHITE, PIQ_COLOR_BLACK, "?");
    PIQ_free_input_box(box);
}

void xml()
{
    PIQ_Xml xml = PIQ_load_xml("./data/configuration_files/informations.xml");
    char* text = nullptr;
    if (PIQ_get_string_value_from_xml(xml, &text, "/informations/nom_programme") == 0) std::free(text);
    int year = 0;
    PIQ_get_integer_value_from_xml(xml, &year, "/informations/annee_production");
    double real = 0;
    PIQ_get_double_value_from_xml(xml, &real, "/informations/reel_prefere");
    PIQ_get_number_of_objects_from_xml(xml, "/informations/amis/ami[@sexe=\"%s\"]", "femme");
    PIQ_free_xml(xml);
}

void animations()
{
    PIQ_Animation_book book = PIQ_load_animation_book("./data/configuration_files/animation_book.xml",
                                                      "./data/images", "./data/musics");
    PIQ_Animation animation = PIQ_get_animation_from_name(book, "walk");
    PIQ_Animation_player player = animation ? PIQ_create_animation_player(animation) : nullptr;
    PIQ_turn_on_sound_of_animation_player(player, 0);
    for (int i = 0; i < 6; ++i) {
        PIQ_update_animation_player(player);
        PIQ_draw_image_from_animation_player(player, 0, 20, 20);
    }
    PIQ_free_animation_player(player);
    PIQ_free_animation_book(book);
}

void sounds()
{
    PIQ_Sound sound = PIQ_load_sound("./data/musics/walk.ogg");
    PIQ_play_sound(sound, 0.1f);
    PIQ_Music music = PIQ_load_music("./data/musics/gallop.ogg");
    PIQ_free_music(music);
    PIQ_stop_all_sounds();
    PIQ_free_sound(sound);
}

void paths()
{
    const char* here = PIQ_get_current_directory();
    PIQ_get_temporary_directory();
    PIQ_get_home_directory();
    char* path = PIQ_build_path(here ? here : ".", "data", "images", nullptr);
    PIQ_path_is_a_directory(path);
    char* directory = PIQ_get_directory_name(path);
    std::free(directory);
    std::free(path);
}

}  // namespace

int SDL_main(int, char**)
{
    start_counting();
    PIQ_create_window("alloc", "alloc", 160, 120);
    const bool audio = PIQ_init_audio() == 0;
    images_and_text();
    xml();
    animations();
    if (audio) sounds();
    paths();
    PIQ_actualise_window();
    PIQ_free_audio();
    PIQ_free_window();
    return 0;
}
