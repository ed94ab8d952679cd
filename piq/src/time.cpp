// Time since start and the local date.
#include <chrono>
#include <ctime>

#include "state.hpp"

extern "C" {

int PIQ_get_time(void)
{
    auto elapsed = std::chrono::steady_clock::now() - piq::state().start;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // extern "C"
