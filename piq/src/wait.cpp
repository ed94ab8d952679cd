// Waits.
#include <chrono>

#include "state.hpp"

extern "C" {

// Waits in short sleeps, pumping events before each, until a steady-clock deadline has passed.
void PIQ_wait_seconds(double seconds)
{
    using clock = std::chrono::steady_clock;
    // The negated test also sends NaN down this path.
    if (!(seconds > 0)) {
        piq::pump_events();
        return;
    }
    auto end = clock::now() + std::chrono::duration_cast<clock::duration>(
                                  std::chrono::duration<double>(seconds));
    for (;;) {
        piq::pump_events();
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        if (left <= 0) return;
        // With 25 ms left it asks for 10; with 4, for 4.
        SDL_Delay(static_cast<Uint32>(left < 10 ? left : 10));
    }
}

}  // extern "C"
