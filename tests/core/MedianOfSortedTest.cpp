// The median of ascending values: the middle one, or the mean of the two
// middle ones as their halved sum (halving each first would lose the
// smallest subnormals, and would change the last bit of the statistics
// simulated with the halved sum).
#include "core/MedianOfSorted.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(MedianOfSorted, MiddleValueOrMeanOfTheTwo) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        std::vector<double> sorted;
        double median;
    } cases[] = {
        {{4.5}, 4.5},
        {{1, 2, 7}, 2},
        {{1, 2, 7, 8}, 4.5},
        {{-3, -1}, -2},
        {{0.1, 0.2}, 0.15000000000000002},
        {{tiny, tiny}, tiny},
    };
    for (const auto& c : cases) EXPECT_EQ(MedianOfSorted(c.sorted.data(), c.sorted.size()), c.median);
}

}  // namespace
