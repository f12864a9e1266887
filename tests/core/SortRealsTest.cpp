// The branch-free sort against std::sort on the inputs that break merge
// sorts: every size up to 70 (odd and even splits), ties, runs, reversed
// data, signed zeros and infinities, and the std::sort hand-over above the
// stack buffer. Heap copies so that the address sanitizer sees any read past
// a run's end.
#include "core/SortReals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// Runs of up to eight are sorted by fixed networks: a network that sorts
// every input of zeros and ones sorts every input, so these prove them, in
// both the double and the 64-bit key sorts.
TEST(SortAscending, SmallRunsSortEveryInputOfZerosAndOnes) {
    for (std::size_t n = 2; n <= 8; ++n) {
        for (unsigned bits = 0; bits < (1u << n); ++bits) {
            std::vector<double> x(n);
            std::uint64_t keys[8], scratch[8];
            for (std::size_t i = 0; i < n; ++i) {
                x[i] = (bits >> i) & 1u;
                keys[i] = (bits >> i) & 1u;
            }
            ExpectSortsLikeStd(x);
            SortAscending(keys, n, scratch);
            ASSERT_TRUE(std::is_sorted(keys, keys + n)) << "n = " << n << ", input " << bits;
        }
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

namespace {

// A double's order bits as the sample's index builds them: negative values
// flip every bit, others only the sign. -0 is left as it is, so that its
// key sorts just below +0's.
std::uint64_t OrderBits(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return bits ^ ((std::uint64_t(0) - (bits >> 63)) | (std::uint64_t(1) << 63));
}

void ExpectKeysSortLikeStd(const std::vector<SortKey128>& input) {
    std::vector<SortKey128> expected = input;
    std::sort(expected.begin(), expected.end());
    const auto n = input.size();
    std::unique_ptr<SortKey128[]> a(new SortKey128[n == 0 ? 1 : n]);
    std::unique_ptr<SortKey128[]> scratch(new SortKey128[n == 0 ? 1 : n]);
    std::copy(input.begin(), input.end(), a.get());
    SortAscending(a.get(), n, scratch.get());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_TRUE(a[i] == expected[i]) << "n = " << n << ", i = " << i;
}

// Both sides of the radix sort's threshold, and the sizes the
// simulations use; keys with the caller's layout (order bits above a 32-bit
// position), with ties in the order bits, and with positions out of order.
TEST(SortAscendingKeys, AgreesWithStdSortAcrossEveryMethodsSizes) {
    std::mt19937_64 gen(20261216);
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> fewValues(0, 5);
    const double inf = std::numeric_limits<double>::infinity();
    const double special[] = {0.0, -0.0, inf, -inf, 5e-324, -5e-324};
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 5, 17, 20, 100, 500, kRadixSortMin - 1, kRadixSortMin, kRadixSortMin + 1, 1000, 4095, 10000};
    for (std::size_t n : sizes) {
        std::vector<SortKey128> keys(n);
        // Distinct doubles of both signs.
        for (std::size_t p = 0; p < n; ++p) keys[p] = (SortKey128(OrderBits(normal(gen))) << 32) | p;
        ExpectKeysSortLikeStd(keys);
        // Ties in the order bits, broken by the position, with signed zeros,
        // infinities and the smallest subnormals.
        for (std::size_t p = 0; p < n; ++p) {
            const int pick = fewValues(gen);
            const double v = pick < 3 ? special[fewValues(gen)] : pick - 4.0;
            keys[p] = (SortKey128(OrderBits(v)) << 32) | p;
        }
        ExpectKeysSortLikeStd(keys);
        // Positions out of input order: ties in the order bits must still be
        // broken by them.
        std::vector<std::uint32_t> positions(n);
        for (std::size_t p = 0; p < n; ++p) positions[p] = static_cast<std::uint32_t>(p);
        std::shuffle(positions.begin(), positions.end(), gen);
        for (std::size_t p = 0; p < n; ++p)
            keys[p] = (SortKey128(OrderBits(static_cast<double>(fewValues(gen)))) << 32) | positions[p];
        ExpectKeysSortLikeStd(keys);
        // Every bit of the key in use.
        for (std::size_t p = 0; p < n; ++p) keys[p] = (SortKey128(gen()) << 64) | gen();
        ExpectKeysSortLikeStd(keys);
        // Already sorted, reversed, and one key everywhere but the last bit.
        for (std::size_t p = 0; p < n; ++p) keys[p] = (SortKey128(7) << 90) | p;
        ExpectKeysSortLikeStd(keys);
        std::reverse(keys.begin(), keys.end());
        ExpectKeysSortLikeStd(keys);
    }
}

} // namespace
