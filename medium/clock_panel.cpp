// medium 7 - time
// The library's two clocks: the milliseconds since the program started
// (PIQ_get_time) and the local date and time of day (PIQ_get_date), shown
// with the French names of the weekday and of the month. The window is
// redrawn without pause until it is closed.
#include <stdio.h>

#include <piq.h>

int SDL_main(int argc, char** argv)
{
    int elapsed_time;
    int seconds, minutes, hours;
    int day, month, year, day_of_the_week;
    char message[100];

    // PIQ_get_date counts weekdays from Sunday and months from January, both
    // from 0: they index these tables directly.
    const char* days[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    const char* months[12] = {"Janvier", "Févier",  "Mars",      "Avril",   "Mai",      "Juin",
                              "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

    PIQ_create_window("medium - 7 - time", "time", 640, 480);

    // No way out of this loop: closing the window ends the program.
    for (;;) {
        PIQ_draw_filled_rectangle(0, 0, 640, 480, PIQ_rgba(0, 0, 0, 255));

        elapsed_time = PIQ_get_time();
        snprintf(message, 100, "Temps écoulé depuis le debut du programme : %d ms", elapsed_time);
        PIQ_draw_text(10, 120, message, PIQ_rgba(0, 255, 0, 255));

        PIQ_get_date(&seconds, &minutes, &hours, &day, &month, &year, &day_of_the_week);

        // %.2d writes at least two digits: day 8 is written 08.
        snprintf(message, 100, "Date :  %s, %.2d %s %d", days[day_of_the_week], day, months[month], year);
        PIQ_draw_text(10, 240, message, PIQ_rgba(0, 255, 0, 255));

        snprintf(message, 100, "Heure :  %d h %.2d : %.2d", hours, minutes, seconds);
        PIQ_draw_text(10, 260, message, PIQ_rgba(0, 255, 0, 255));

        PIQ_actualise_window();
    }
}
