// The tour - every program of the three sets in one window.
// Click a program to run it: it starts from the run directory (which holds
// data/), and the tour comes back when it ends. Each row names the source
// file to read. Written with PIQ itself: a window, texts, the event queue.
#include <piq.h>

#include <stdio.h>
#include <string.h>

#include "launch.hpp"

struct Program {
    const char* set;
    int number;
    const char* name;
    const char* topic;
};

// The programs in the order a learner reads them (from tour/programs.tsv).
static const Program programs[] = {
#include "tour_programs.inc"
};
static const int nb_programs = sizeof programs / sizeof programs[0];

// Geometry of the window and of the list.
static const int width_window = 960;
static const int height_window = 700;
static const int top_list = 46;
static const int height_row = 15;
static const int gap_set = 8;
static const int x_number = 30;
static const int x_name = 60;
static const int x_topic = 230;
static const int x_source = 640;
static const int y_status = 622;
static const int x_quit = 640;

// Where the programs are: build/bin next to the tour, build/run beside it.
static char bin_directory[4096];
static char run_directory[4096];

static int running_program = -1;
static int window_closed = 0;
static char status_line[300] = "Click a program to run it.";

static void exit_function(void* data) { window_closed = 1; }

// The row's top y of program i in the list (each set starts a little lower).
static int row_y(int i)
{
    int sets = 0;
    for (int k = 1; k <= i; k++)
        if (strcmp(programs[k].set, programs[k - 1].set) != 0) sets++;
    return top_list + (i + sets + 1) * height_row + sets * gap_set;
}

// The program whose row holds the point, or -1.
static int program_at(int x, int y)
{
    if (x < 10 || x >= width_window - 10) return -1;
    for (int i = 0; i < nb_programs; i++)
        if (y >= row_y(i) && y < row_y(i) + height_row) return i;
    return -1;
}

static int is_built(int i) { return program_built(bin_directory, programs[i].name); }

static void draw_tour(int hovered)
{
    char line[300];
    PIQ_draw_filled_rectangle(0, 0, width_window, height_window, PIQ_rgba(24, 26, 32, 255));
    PIQ_draw_text(20, 8, "PIQ - the programs, by set, in the order to read them", PIQ_COLOR_WHITE);
    PIQ_draw_text(x_quit, 8, "Escape or closing this window ends the tour.", PIQ_COLOR_GOLD);
    snprintf(line, sizeof line, "Sources under %s/", source_directory());
    PIQ_draw_text(20, 26, line, PIQ_COLOR_GRAY70);

    for (int i = 0; i < nb_programs; i++) {
        int y = row_y(i);
        if (i == 0 || strcmp(programs[i].set, programs[i - 1].set) != 0) {
            snprintf(line, sizeof line, "%s/", programs[i].set);
            PIQ_draw_text(x_number - 10, y - height_row, line, PIQ_COLOR_GOLD);
        }
        int built = is_built(i);
        PIQ_Color color = built ? PIQ_COLOR_GRAY90 : PIQ_COLOR_GRAY45;
        if (i == running_program)
            PIQ_draw_filled_rectangle(10, y, width_window - 20, height_row, PIQ_rgba(40, 90, 60, 255));
        else if (i == hovered && built)
            PIQ_draw_filled_rectangle(10, y, width_window - 20, height_row, PIQ_rgba(50, 60, 90, 255));
        snprintf(line, sizeof line, "%d", programs[i].number);
        PIQ_draw_text(x_number, y, line, color);
        PIQ_draw_text(x_name, y, programs[i].name, built ? PIQ_COLOR_SKY_BLUE : color);
        PIQ_draw_text(x_topic, y, programs[i].topic, color);
        if (built)
            snprintf(line, sizeof line, "%s/%s.cpp", programs[i].set, programs[i].name);
        else
            snprintf(line, sizeof line, "%s/%s.cpp (not built yet)", programs[i].set, programs[i].name);
        PIQ_draw_text(x_source, y, line, color);
    }

    PIQ_draw_line(10, y_status - 8, width_window - 10, y_status - 8, PIQ_COLOR_GRAY40);
    PIQ_draw_text(20, y_status, status_line, PIQ_COLOR_WHITE);
    if (snprintf(line, sizeof line, "Programs run from %s, which holds the data/ they read.",
                 run_directory) < (int)sizeof line)
        PIQ_draw_text(20, y_status + 20, line, PIQ_COLOR_GRAY70);
    PIQ_draw_text(20, y_status + 37,
                  "Started from elsewhere, a program cannot find ./data: use scripts/run NAME.",
                  PIQ_COLOR_GRAY70);
    PIQ_draw_text(20, y_status + 54,
                  "Console programs write to the terminal the tour was started from.",
                  PIQ_COLOR_GRAY70);
    PIQ_actualise_window();
}

// Starts program i from the run directory; no shell, the name comes from
// the table above.
static void start_program(int i)
{
    if (!start_program_in(bin_directory, programs[i].name, run_directory)) {
        snprintf(status_line, sizeof status_line, "Cannot start %s: no process left.", programs[i].name);
        return;
    }
    running_program = i;
    snprintf(status_line, sizeof status_line, "Running %s (%s/%s.cpp); the tour comes back when it ends.",
             programs[i].name, programs[i].set, programs[i].name);
}

// Notes the end of the running program, if it has ended.
static int check_program(void)
{
    int code = 0;
    Ending ending = program_ending(&code);
    if (ending == STILL_RUNNING) return 0;
    const char* name = programs[running_program].name;
    if (ending == NOT_STARTED)
        snprintf(status_line, sizeof status_line, "%s could not be started (is it built?).", name);
    else if (ending == FAILED)
        snprintf(status_line, sizeof status_line,
                 "%s ended with status %d: its message is in the terminal.", name, code);
    else if (ending == STOPPED)
        snprintf(status_line, sizeof status_line, "%s was stopped by signal %d.", name, code);
    else
        snprintf(status_line, sizeof status_line, "%s ended. Click a program to run it.", name);
    running_program = -1;
    return 1;
}

int SDL_main(int argc, char** argv)
{
    if (!find_directories(bin_directory, sizeof bin_directory, run_directory, sizeof run_directory)) {
        fprintf(stderr, "piq_tour: cannot find the directory it was started from\n");
        return 1;
    }
    PIQ_create_window("PIQ - tour", "tour", width_window, height_window);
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
                snprintf(status_line, sizeof status_line, "%s is still running: close its window first.",
                         programs[running_program].name);
            else if (i >= 0 && !is_built(i))
                snprintf(status_line, sizeof status_line, "%s is not built yet.", programs[i].name);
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
