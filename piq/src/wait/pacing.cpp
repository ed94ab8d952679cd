// Frame pacing: one call a frame waits until the next frame's deadline.
#include <chrono>
#include <cmath>

#include "core/core.hpp"
#include "piq.h"
#include "events/events.hpp"
#include "core/misuse.hpp"
#include "core/guard.hpp"
#include "window/window.hpp"

namespace piq {

namespace {

using clock = events::Clock;

// The last stretch before a deadline is spun rather than slept: a sleep
// may overshoot by a fraction of a millisecond, a spin does not.
constexpr auto spin_margin = std::chrono::microseconds(1500);

struct Pacing {
    double frame_period = 1.0 / 24.0;  // seconds
    clock::time_point next_frame{};
    bool started = false;
};

piq::Family<Pacing, piq::Stage::data> family;

}  // namespace

}  // namespace piq

extern "C" {

void PIQ_change_frame_rate(double frames_per_second)
{
    piq::guarded("PIQ_change_frame_rate", [&] {
        if (!(frames_per_second > 0) || !std::isfinite(frames_per_second)) {
            piq::set_error("PIQ_change_frame_rate: the rate must be a positive number");
            return;
        }
        piq::Pacing& s = piq::family.get();
        s.frame_period = 1.0 / frames_per_second;
        // The next call starts a new series of deadlines at the new pace.
        s.started = false;
    });
}

void PIQ_delay_according_to_frame_rate(void)
{
    piq::guarded("PIQ_delay_according_to_frame_rate", [&] {
        piq::window::entering_wait("PIQ_delay_according_to_frame_rate");
        using piq::clock;
        piq::Pacing& s = piq::family.get();
        piq::events::pump();
        const auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(s.frame_period));
        const auto now = clock::now();
        if (!s.started) {
            // The first call of a series: the frame that just ended began now.
            s.started = true;
            s.next_frame = now + period;
        } else {
            // Deadlines are absolute, each one period after the previous one,
            // so that the sleeps' small errors do not add up. A frame that ran
            // late is caught up by the next ones; only one that ran more than a
            // whole period late starts the series afresh, instead of a burst of
            // frames with no wait at all.
            s.next_frame += period;
            if (now - s.next_frame > period) s.next_frame = now;
        }
        const auto deadline = s.next_frame;
        // Blocked for input (so that a close is seen while waiting) until
        // the last stretch, which is spun.
        const auto until = deadline - piq::spin_margin;
        if (clock::now() < until)
            piq::events::wait(&until, [](bool) { return piq::events::Next::block; });
        while (clock::now() < deadline) {
        }
    });
}

}  // extern "C"
