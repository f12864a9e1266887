// The branch-free sort against std::sort on the inputs that break merge
// sorts: every size up to 70 (odd and even splits), ties, runs, reversed
// data, signed zeros and infinities, and the std::sort hand-over above the
// stack buffer. Heap copies so that the address sanitizer sees any read past
// a run's end.
#include "core/SortReals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

void ExpectSortsLikeStd(const std::vector<double>& input) {
    std::vector<double> expected = input;
    std::sort(expected.begin(), expected.end());
    const auto n = input.size();
    std::unique_ptr<double[]> a(new double[n == 0 ? 1 : n]);
    std::copy(input.begin(), input.end(), a.get());
    SortAscending(a.get(), n);
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(a[i], expected[i]) << "n = " << n << ", i = " << i;
}

TEST(SortAscending, AgreesWithStdSortOnEveryShapeOfInput) {
    std::mt19937_64 gen(20261216);
    std::uniform_real_distribution<double> uniform(-1, 1);
    std::uniform_int_distribution<int> fewValues(0, 3);
    for (std::size_t n = 0; n <= 70; ++n) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<double> x(n);
            for (double& v : x) v = uniform(gen);
            ExpectSortsLikeStd(x);
            for (double& v : x) v = fewValues(gen);  // many ties
            ExpectSortsLikeStd(x);
        }
        std::vector<double> up(n), down(n), same(n, 2.5), organ(n);
        for (std::size_t i = 0; i < n; ++i) {
            up[i] = static_cast<double>(i);
            down[i] = -static_cast<double>(i);
            organ[i] = static_cast<double>(i < n / 2 ? i : n - i);
        }
        ExpectSortsLikeStd(up);
        ExpectSortsLikeStd(down);
        ExpectSortsLikeStd(same);
        ExpectSortsLikeStd(organ);
    }
}

TEST(SortAscending, KeepsInfinitiesAndExtremesInPlace) {
    const double inf = std::numeric_limits<double>::infinity();
    ExpectSortsLikeStd({inf, 1e300, -inf, 0.0, 5e-324, -1e300, -5e-324, 1.0, inf, -inf});
    // -0 and +0 compare equal: either order is sorted, and both survive.
    std::vector<double> zeros = {0.0, -0.0, 0.0, -0.0, 1.0};
    SortAscending(zeros.data(), zeros.size());
    EXPECT_EQ(std::count_if(zeros.begin(), zeros.end(), [](double v) { return v == 0 && std::signbit(v); }), 2);
    EXPECT_EQ(zeros.back(), 1.0);
}

TEST(SortAscending, LargeArraysAtAndBeyondTheBuffer) {
    std::mt19937_64 gen(7);
    std::normal_distribution<double> normal;
    for (std::size_t n : {kBranchlessSortMax - 1, kBranchlessSortMax, kBranchlessSortMax + 1, std::size_t{5000}}) {
        std::vector<double> x(n);
        for (double& v : x) v = normal(gen);
        ExpectSortsLikeStd(x);
    }
}

} // namespace
