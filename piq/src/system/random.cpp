// Random values from the library's engine, seeded once from the system.
#include <random>
#include <utility>

#include "core/core.hpp"
#include "core/guard.hpp"
#include "piq.h"

namespace {

// Seeded once from the system, on first use.
struct Engine {
    std::mt19937_64 engine{std::random_device{}()};
};
piq::Family<Engine, piq::Stage::data> family;

std::mt19937_64& engine() { return family.get().engine; }

}  // namespace

extern "C" {

int PIQ_get_random_integer(int lower, int upper)
{
    return piq::guarded("PIQ_get_random_integer", 0, [&]() -> int {
        if (lower > upper) std::swap(lower, upper);
        return std::uniform_int_distribution<int>(lower, upper)(engine());
    });
}

double PIQ_get_random_double(double lower, double upper)
{
    return piq::guarded("PIQ_get_random_double", 0.0, [&]() -> double {
        if (lower > upper) std::swap(lower, upper);
        if (!(lower < upper)) return lower;  // equal bounds (or NaN)
        double value = std::uniform_real_distribution<double>(lower, upper)(engine());
        // The distribution may round up to the upper bound for huge ranges.
        return value < upper ? value : lower;
    });
}

int PIQ_get_random_boolean(void)
{
    return piq::guarded("PIQ_get_random_boolean", 0, [&]() -> int {
        return std::bernoulli_distribution(0.5)(engine()) ? 1 : 0;
    });
}

}  // extern "C"
