// Time since start and the local date.
#include <chrono>
#include <ctime>

#include "core/core.hpp"
#include "core/guard.hpp"
#include "piq.h"
#include "platform/platform.hpp"

extern "C" {

int PIQ_get_time(void)
{
    return piq::guarded("PIQ_get_time", 0, [&]() -> int {
        auto elapsed = std::chrono::steady_clock::now() - piq::start_time();
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    });
}

void PIQ_get_date(int* seconds, int* minutes, int* hours, int* day, int* month, int* year,
                  int* day_of_the_week)
{
    piq::guarded("PIQ_get_date", [&] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!piq::platform::local_time(now, &local)) {
            piq::set_error("cannot read the local date");
            return;
        }
        // tm counts months from 0 and weekdays from Sunday, as promised; only
        // its year needs its offset back.
        if (seconds) *seconds = local.tm_sec;
        if (minutes) *minutes = local.tm_min;
        if (hours) *hours = local.tm_hour;
        if (day) *day = local.tm_mday;
        if (month) *month = local.tm_mon;
        if (year) *year = local.tm_year + 1900;
        if (day_of_the_week) *day_of_the_week = local.tm_wday;
    });
}

}  // extern "C"
