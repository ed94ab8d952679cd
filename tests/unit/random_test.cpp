// Random values: bounds and spread.
#include <gtest/gtest.h>

#include <set>

#include "piq.h"

namespace {

// Draws many values from each random function, checking the bounds on every draw and the spread on
// the whole sample. The samples are large enough that a uniform generator has a negligible chance
// of failing the spread checks.
TEST(Random, IntegersStayWithinTheirBoundsAndReachBoth)
{
    struct Case {
        int lower, upper;
    } cases[] = {{3, 100}, {100, 3}, {-5, 5}, {7, 7}, {-2147483647 - 1, 2147483647}};
    for (const Case& c : cases) {
        int lo = std::min(c.lower, c.upper), hi = std::max(c.lower, c.upper);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            int v = PIQ_get_random_integer(c.lower, c.upper);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Only a narrow range can be expected to show every value in 20000 draws. The subtraction
        // is done in long long because the full int range spans 4294967295.
        if (static_cast<long long>(hi) - lo <= 200) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(hi - lo + 1)) << c.lower << ".." << c.upper;
        }
    }
}

TEST(Random, RealsStayInTheHalfOpenRangeAndSpreadOverIt)
{
    double min = 1e9, max = -1e9, sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        double v = PIQ_get_random_double(3.0, 100.0);
        ASSERT_GE(v, 3.0);
        ASSERT_LT(v, 100.0);
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
    }
    EXPECT_LT(min, 3.1);
    EXPECT_GT(max, 99.9);
    // The midpoint of 3 and 100 is 51.5; the mean of 100000 uniform draws typically strays by
    // about 0.09.
    EXPECT_NEAR(sum / n, 51.5, 0.5);
    EXPECT_EQ(PIQ_get_random_double(2.5, 2.5), 2.5);
    double swapped = PIQ_get_random_double(10.0, -10.0);
    EXPECT_GE(swapped, -10.0);
    EXPECT_LT(swapped, 10.0);
}

TEST(Random, BooleansAreZeroOrOneInAboutEqualNumbers)
{
    int ones = 0;
    for (int i = 0; i < 10000; ++i) {
        int b = PIQ_get_random_boolean();
        ASSERT_TRUE(b == 0 || b == 1);
        ones += b;
    }
    // For fair draws the standard deviation is 50, so the limits lie ten deviations from 5000.
    EXPECT_GT(ones, 4500);
    EXPECT_LT(ones, 5500);
}

}  // namespace
