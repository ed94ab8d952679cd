// Frame pacing: the rate a loop keeps with PIQ_delay_according_to_frame_rate
// and how regular its periods are, over 10 s at 24 frames a second. Each
// benchmark runs once (the time is the pacing itself) and reports:
//   fps        frames a second over the whole run (fps_error_milli: its
//              distance from 24, in thousandths)
//   p50_dev_ms, p99_dev_ms, max_dev_ms
//              how far each period was from 1/24 s (median, 99th percentile,
//              worst), in milliseconds
// Turns do some work of their own (a busy wait); the "late" variant makes
// one turn in 24 overrun its period, which the following turns make up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "piq.h"

namespace {

using clock_type = std::chrono::steady_clock;

void busy(std::chrono::microseconds how_long)
{
    const auto end = clock_type::now() + how_long;
    while (clock_type::now() < end) {
    }
}

void run(benchmark::State& state, std::chrono::microseconds work, std::chrono::microseconds late_work)
{
    const double rate = 24.0;
    const int frames = 240;
    for (auto _ : state) {
        PIQ_change_frame_rate(rate);
        PIQ_delay_according_to_frame_rate();  // the series starts here
        std::vector<clock_type::time_point> ends;
        ends.reserve(frames + 1);
        ends.push_back(clock_type::now());
        for (int i = 0; i < frames; ++i) {
            busy(i % 24 == 12 ? late_work : work);
            PIQ_delay_according_to_frame_rate();
            ends.push_back(clock_type::now());
        }
        const double total = std::chrono::duration<double>(ends.back() - ends.front()).count();
        std::vector<double> deviations;
        for (std::size_t i = 1; i < ends.size(); ++i) {
            const double period = std::chrono::duration<double, std::milli>(ends[i] - ends[i - 1]).count();
            deviations.push_back(std::fabs(period - 1000.0 / rate));
        }
        std::sort(deviations.begin(), deviations.end());
        auto percentile = [&](double p) {
            return deviations[std::min(deviations.size() - 1, static_cast<std::size_t>(p * deviations.size()))];
        };
        state.counters["fps"] = frames / total;
        // The rate's own error, in thousandths of a frame a second.
        state.counters["fps_error_milli"] = (frames / total - rate) * 1000.0;
        state.counters["p50_dev_ms"] = percentile(0.50);
        state.counters["p99_dev_ms"] = percentile(0.99);
        state.counters["max_dev_ms"] = deviations.back();
    }
}

void BM_Pacing24Idle(benchmark::State& state) { run(state, std::chrono::microseconds(0), std::chrono::microseconds(0)); }
void BM_Pacing24Working(benchmark::State& state)
{
    run(state, std::chrono::microseconds(15000), std::chrono::microseconds(15000));
}
// One turn in 24 takes 60 ms, more than a period (41.7 ms) but less than
// two: the rate still holds, the periods after it are short.
void BM_Pacing24OneLateTurnASecond(benchmark::State& state)
{
    run(state, std::chrono::microseconds(5000), std::chrono::microseconds(60000));
}

}  // namespace

BENCHMARK(BM_Pacing24Idle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Pacing24Working)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Pacing24OneLateTurnASecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
