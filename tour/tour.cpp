// The tour - every program of the three sets in one window, and the
// learner's own programs of mine/ when scripts/run names that folder:
//   piq_tour [MINE_DIRECTORY]
// Click a program to run it: it starts from the run directory (which holds
// data/), and the tour comes back when it ends. Each row names the source
// file to read. Its texts are French, as the programs' are. Written with PIQ
// itself: a window, texts, the event queue.
#include <piq.h>

#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launch.hpp"

struct Demo {
    // Both a group's heading and the source directory shown in its rows. Programs of one set must
    // be adjacent: a new heading starts wherever this differs from the entry before.
    const char* set;
    int number;
    // Also the executable's file name in bin_directory and the argv[0] it is started with.
    const char* name;
    const char* topic;
};

// The programs in the order a learner reads them (from tour/programs.tsv).
static const Demo demos[] = {
#include "tour_programs.inc"
};

// A row of the tour: a demo, or an own program of mine/ (set "mine",
// number 0), with the file to read and the program to run.
struct Program {
    std::string set;
    int number;
    std::string name;
    std::string topic;
    std::string source;
    std::string directory;  // where its program is built
};
static std::vector<Program> programs;
static int nb_programs = 0;
// The own programs are shown in a grid of cells, own_columns to a row, at
// most max_own_shown of them; the others are counted on the heading's row.
// So the window, at most 748 pixels tall, fits with its title bar on a
// screen 768 pixels high, as a lab's or a small laptop's.
static const int own_columns = 4;
static const int max_own_shown = 8;
static int own_not_shown = 0;
static int nb_demos = 0;

// Geometry of the window and of the list. The window is taller by the
// heading of the own programs and their rows of cells.
static const int width_window = 960;
static int height_window = 700;
static const int top_list = 46;
static const int height_row = 15;
static const int gap_set = 8;
static const int gap_own = 3;
static const int x_number = 30;
static const int x_name = 60;
static const int x_topic = 230;
static const int x_source = 640;
static int y_status = 622;
static const int x_quit = 640;
static const int x_own = 20;
static const int width_own_cell = (960 - 2 * x_own) / own_columns;

// Where the programs are: build/bin next to the tour, build/run beside it.
static char bin_directory[4096];
static char run_directory[4096];

static int running_program = -1;
static int window_closed = 0;
static char status_line[300] = "Cliquez sur un programme pour le lancer.";

// Only raises a flag, so the loop in SDL_main ends by itself and the cleanup after it still runs.
static void exit_function(void* data) { window_closed = 1; }

// The row's top y of program i in the list (each set starts a little
// lower); an own program's row is that of its cell, right under its heading.
static int row_y(int i)
{
    if (i >= nb_demos && nb_demos > 0)
        return row_y(nb_demos - 1) + height_row + gap_own + (1 + (i - nb_demos) / own_columns) * height_row;
    int sets = 0;
    for (int k = 1; k <= i; k++)
        if (programs[k].set != programs[k - 1].set) sets++;
    return top_list + (i + sets + 1) * height_row + sets * gap_set;
}

// The part of its row that program i takes: the whole row for a demo, its
// cell for an own program.
static int left_x(int i) { return i < nb_demos ? 10 : x_own + ((i - nb_demos) % own_columns) * width_own_cell; }
static int right_x(int i) { return i < nb_demos ? width_window - 10 : left_x(i) + width_own_cell - 4; }

// The program whose row (or cell) holds the point, or -1.
static int program_at(int x, int y)
{
    for (int i = 0; i < nb_programs; i++)
        if (y >= row_y(i) && y < row_y(i) + height_row && x >= left_x(i) && x < right_x(i)) return i;
    return -1;
}

// TEXT cut at its end, with "..." in place of what is cut, so that it
// takes at most WIDTH pixels.
static std::string fitted(std::string text, int width)
{
    int w = 0, h = 0;
    PIQ_get_size_of_text(text.c_str(), &w, &h);
    if (w <= width) return text;
    while (!text.empty()) {
        text.pop_back();
        // Never leave half of a UTF-8 character.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
        PIQ_get_size_of_text((text + "...").c_str(), &w, &h);
        if (w <= width) break;
    }
    return text + "...";
}

static int is_built(int i) { return program_built(programs[i].directory.c_str(), programs[i].name.c_str()); }

// The table: the demos, then the own programs (mine/NAME.c or NAME.cpp,
// sorted by name; their programs are built into build/mine/, beside bin/).
static void make_table(const char* mine)
{
    nb_demos = static_cast<int>(std::size(demos));
    for (const Demo& d : demos)
        programs.push_back({d.set, d.number, d.name, d.topic, std::string(d.set) + "/" + d.name + ".cpp",
                            bin_directory});
    std::vector<std::string> own;
    DIR* dir = mine ? opendir(mine) : nullptr;
    if (dir) {
        while (dirent* e = readdir(dir)) {
            std::string file = e->d_name;
            std::size_t dot = file.rfind('.');
            if (dot == std::string::npos || dot == 0) continue;
            std::string extension = file.substr(dot);
            if (extension == ".c" || extension == ".cpp") own.push_back(file);
        }
        closedir(dir);
    }
    std::sort(own.begin(), own.end());
    std::string built = std::string(bin_directory) + "/../mine";
    int shown = 0;
    for (std::size_t k = 0; k < own.size(); k++) {
        std::string name = own[k].substr(0, own[k].rfind('.'));
        // NAME.c is the one scripts/run builds when NAME.cpp exists too.
        if (k > 0 && name == own[k - 1].substr(0, own[k - 1].rfind('.'))) continue;
        if (shown == max_own_shown) {
            own_not_shown++;
            continue;
        }
        programs.push_back({"mine", 0, name, "votre programme", "mine/" + own[k], built});
        shown++;
    }
    nb_programs = static_cast<int>(programs.size());
    if (shown > 0) {
        int extra = row_y(nb_programs - 1) - row_y(nb_demos - 1);
        height_window += extra;
        y_status += extra;
    }
}

static void draw_tour(int hovered)
{
    char line[300];
    PIQ_draw_filled_rectangle(0, 0, width_window, height_window, PIQ_rgba(24, 26, 32, 255));
    PIQ_draw_text(20, 8, "PIQ - les programmes, par niveau, dans l'ordre où les lire", PIQ_COLOR_WHITE);
    PIQ_draw_text(x_quit, 8, "Échap ou fermer la fenêtre : fin de la visite.", PIQ_COLOR_GOLD);
    snprintf(line, sizeof line, "Les sources sont dans %s/", source_directory());
    PIQ_draw_text(20, 26, line, PIQ_COLOR_GRAY70);

    for (int i = 0; i < nb_programs; i++) {
        int y = row_y(i);
        if (i == nb_demos) {
            const char* heading = "mine/ : vos programmes, mine/NOM.c (scripts/run NOM les construit)";
            PIQ_draw_text(x_number - 10, y - height_row, heading, PIQ_COLOR_GOLD);
            if (own_not_shown > 0) {
                int w = 0, h = 0;
                PIQ_get_size_of_text(heading, &w, &h);
                snprintf(line, sizeof line, "... et %d autres : scripts/run --list", own_not_shown);
                PIQ_draw_text(x_number - 10 + w + 20, y - height_row, line, PIQ_COLOR_GRAY70);
            }
        } else if (i == 0 || programs[i].set != programs[i - 1].set) {
            snprintf(line, sizeof line, "%s/", programs[i].set.c_str());
            PIQ_draw_text(x_number - 10, y - height_row, line, PIQ_COLOR_GOLD);
        }
        int built = is_built(i);
        PIQ_Color color = built ? PIQ_COLOR_GRAY90 : PIQ_COLOR_GRAY45;
        if (i == running_program)
            PIQ_draw_filled_rectangle(left_x(i), y, right_x(i) - left_x(i), height_row, PIQ_rgba(40, 90, 60, 255));
        else if (i == hovered && built)
            PIQ_draw_filled_rectangle(left_x(i), y, right_x(i) - left_x(i), height_row, PIQ_rgba(50, 60, 90, 255));
        if (i >= nb_demos) {
            // A cell: the name, or the name and why it cannot run.
            int room = right_x(i) - left_x(i) - 12, w = 0, h = 0;
            std::string name = programs[i].name;
            if (!built) {
                PIQ_get_size_of_text(" (ne compile pas)", &w, &h);
                name = fitted(name, room - w) + " (ne compile pas)";
            } else {
                name = fitted(name, room);
            }
            PIQ_draw_text(left_x(i) + 6, y, name.c_str(), built ? PIQ_COLOR_SKY_BLUE : color);
            continue;
        }
        if (programs[i].number > 0) {
            snprintf(line, sizeof line, "%d", programs[i].number);
            PIQ_draw_text(x_number, y, line, color);
        }
        PIQ_draw_text(x_name, y, programs[i].name.c_str(), built ? PIQ_COLOR_SKY_BLUE : color);
        PIQ_draw_text(x_topic, y, programs[i].topic.c_str(), color);
        if (built)
            snprintf(line, sizeof line, "%s", programs[i].source.c_str());
        else
            snprintf(line, sizeof line, "%s (pas encore construit)", programs[i].source.c_str());
        PIQ_draw_text(x_source, y, line, color);
    }

    PIQ_draw_line(10, y_status - 8, width_window - 10, y_status - 8, PIQ_COLOR_GRAY40);
    PIQ_draw_text(20, y_status, status_line, PIQ_COLOR_WHITE);
    if (snprintf(line, sizeof line, "Les programmes démarrent dans %s, où est le data/ qu'ils lisent.",
                 run_directory) < (int)sizeof line)
        PIQ_draw_text(20, y_status + 20, line, PIQ_COLOR_GRAY70);
    PIQ_draw_text(20, y_status + 37,
                  "Lancé depuis un autre dossier, un programme ne trouve pas ./data : utilisez scripts/run NOM.",
                  PIQ_COLOR_GRAY70);
    PIQ_draw_text(20, y_status + 54,
                  "Les programmes « console » écrivent dans le terminal d'où la visite a été lancée.",
                  PIQ_COLOR_GRAY70);
    PIQ_actualise_window();
}

// Starts program i from the run directory; no shell, the name comes from
// the table above.
static void start_program(int i)
{
    const char* name = programs[i].name.c_str();
    if (!start_program_in(programs[i].directory.c_str(), name, run_directory)) {
        snprintf(status_line, sizeof status_line, "%s ne peut pas démarrer : plus de processus disponible.", name);
        return;
    }
    running_program = i;
    snprintf(status_line, sizeof status_line, "%s tourne (%s) ; la visite revient quand il se termine.", name,
             programs[i].source.c_str());
}

// Notes the end of the running program, if it has ended.
static int check_program(void)
{
    int code = 0;
    Ending ending = program_ending(&code);
    if (ending == STILL_RUNNING) return 0;
    const char* name = programs[running_program].name.c_str();
    if (ending == NOT_STARTED)
        snprintf(status_line, sizeof status_line, "%s n'a pas pu être lancé (est-il construit ?).", name);
    else if (ending == FAILED)
        snprintf(status_line, sizeof status_line,
                 "%s s'est terminé avec le code %d : son message est dans le terminal.", name, code);
    else if (ending == STOPPED)
        snprintf(status_line, sizeof status_line, "%s a été arrêté par le signal %d%s.", name, code,
                 code == SIGSEGV ? " (erreur de segmentation : une adresse invalide)" : "");
    else
        snprintf(status_line, sizeof status_line, "%s est terminé. Cliquez sur un programme pour le lancer.", name);
    running_program = -1;
    return 1;
}

int SDL_main(int argc, char** argv)
{
    if (!find_directories(bin_directory, sizeof bin_directory, run_directory, sizeof run_directory)) {
        fprintf(stderr, "piq_tour : impossible de trouver le dossier d'où il a été lancé\n");
        return 1;
    }
    make_table(argc > 1 ? argv[1] : nullptr);
    PIQ_create_window("PIQ - visite", "visite", width_window, height_window);
    PIQ_execute_at_exit(exit_function, nullptr);
    int hovered = -1;
    draw_tour(hovered);

    while (!window_closed) {
        int x = 0, y = 0;
        PIQ_Mouse_button button = PIQ_BUTTON_LEFT;
        PIQ_Button_state state = PIQ_RELEASED;
        PIQ_Keyboard_button key = PIQ_KEYBOARD_UNKNOWN;
        PIQ_Event event = PIQ_get_event(&key, nullptr, nullptr, nullptr, nullptr, &x, &y, &button, &state);
        int redraw = check_program();
        if (event == PIQ_NONE) {
            if (redraw) draw_tour(hovered);
            PIQ_wait_seconds(0.05);
            continue;
        }
        if (event == PIQ_MOUSE_MOTION && program_at(x, y) != hovered) {
            hovered = program_at(x, y);
            redraw = 1;
        }
        if (event == PIQ_MOUSE_BUTTON && state == PIQ_PRESSED && button == PIQ_BUTTON_LEFT) {
            int i = program_at(x, y);
            if (i >= 0 && program_running())
                snprintf(status_line, sizeof status_line, "%s tourne encore : fermez d'abord sa fenêtre.",
                         programs[running_program].name.c_str());
            else if (i >= 0 && !is_built(i) && programs[i].set == "mine")
                snprintf(status_line, sizeof status_line,
                         "%s ne compile pas : scripts/run %s montre les erreurs du compilateur.",
                         programs[i].name.c_str(), programs[i].name.c_str());
            else if (i >= 0 && !is_built(i))
                snprintf(status_line, sizeof status_line, "%s n'est pas encore construit.", programs[i].name.c_str());
            else if (i >= 0)
                start_program(i);
            redraw = 1;
        }
        if (event == PIQ_KEY && state == PIQ_PRESSED && key == PIQ_KEYBOARD_ESCAPE) window_closed = 1;
        if (redraw) draw_tour(hovered);
    }

    // The tour ends: so does the program it started.
    stop_program();
    PIQ_free_window();
    return 0;
}
