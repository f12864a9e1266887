#include "core/SmallNumerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace {

std::vector<int> Draws(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(RandomInt15());
    }
    return v;
}

// The state after one draw from s, by the recurrence in Python integers:
// (s * 13**13) % 2**59.
std::uint64_t Next(std::uint64_t s) { return (s * 302875106592253ULL) & ((1ULL << 59) - 1); }

}  // namespace

// Kept in one test: the generator is process-wide, so its initial state is
// seen only by the first draw of the process.
TEST(SmallNumerics, Random15Sequences) {
    // (13**13 // 65536) % 32768 in Python.
    EXPECT_EQ(6947, RandomInt15());

    // Python: s = 390625; repeat s = s * 13**13 % 2**59; (s >> 16) & 32767.
    SeedRandom(390625);
    EXPECT_EQ((std::vector<int>{29917, 29503, 30416, 20388, 7044}), Draws(5));
    SeedRandom(390625);
    const std::vector<int> first = Draws(100);
    SeedRandom(390625);
    EXPECT_EQ(first, Draws(100));

    // A negative seed is zero-extended, not sign-extended.
    SeedRandom(-1);
    EXPECT_EQ(static_cast<int>((Next(0xFFFFFFFFULL) >> 16) & 0x7FFF), RandomInt15());
}

TEST(SmallNumerics, Random15DrawsAreIndivisibleAcrossThreads) {
    // Every draw advances the one shared state exactly once, so after 4 x 20000
    // concurrent draws the state is where 80000 sequential draws put it.
    SeedRandom(12345);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] { Draws(20000); });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::uint64_t s = 12345;
    for (int i = 0; i < 80001; ++i) {
        s = Next(s);
    }
    EXPECT_EQ(static_cast<int>((s >> 16) & 0x7FFF), RandomInt15());
}

TEST(SmallNumerics, RandomUniformRangeAndGrid) {
    SeedRandom(7);
    std::set<double> seen;
    for (int i = 0; i < 200000; ++i) {
        const double u = RandomUniform(-1, 1);
        ASSERT_GE(u, -1.0);
        ASSERT_LE(u, 1.0);
        seen.insert(u);
    }
    EXPECT_LE(seen.size(), 32768u);
    EXPECT_GT(seen.size(), 30000u);
    EXPECT_EQ(1u, seen.count(-1.0));  // r = 0 gives a exactly
    EXPECT_EQ(1u, seen.count(1.0));   // r = 32767 gives b exactly

    // Reproduces the formula on a known draw.
    SeedRandom(390625);
    EXPECT_DOUBLE_EQ(2.0 + 29917.0 / 32767.0 * 3.0, RandomUniform(2, 5));
}

TEST(SmallNumerics, MinMaxSquareCubeSign) {
    EXPECT_EQ(1.0, Min(1, 2));
    EXPECT_EQ(2.0, Max(1, 2));
    EXPECT_TRUE(std::signbit(Max(0.0, -0.0)));  // equal: the second argument
    EXPECT_FALSE(std::signbit(Max(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(Min(0.0, -0.0)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Min(nan, 1.0)));  // a NaN takes the first argument
    EXPECT_EQ(1.0, Min(1.0, nan));
    EXPECT_EQ(1.0, Max(nan, 1.0));  // and the second for Max
    EXPECT_TRUE(std::isnan(Max(1.0, nan)));
    EXPECT_EQ(9.0, Square(-3.0));
    EXPECT_EQ(2.25L, Square(1.5L));
    EXPECT_EQ(4e18, Square(2000000000));  // no int overflow
    EXPECT_EQ(-8.0, Cube(-2.0));
    EXPECT_EQ(0.0, Sign(0.0));
    EXPECT_EQ(0.0, Sign(-0.0));
    EXPECT_EQ(-1.0, Sign(-0.1));
    EXPECT_EQ(1.0, Sign(1e-300));
}

TEST(SmallNumerics, FitParabola) {
    struct Case {
        double x[3], y[3];
        double a, b, c, vertex;
    };
    const Case cases[] = {
        {{-1, 0, 1}, {0, 1, 0}, -1, 0, 1, 0},
        {{0, 1, 2}, {0, 1, 4}, 1, 0, 0, 0},       // opens upwards: no maximum
        {{1, 1, 2}, {3, 4, 5}, 0, 0, 0, 0},       // two equal abscissas
        {{0, 2, 3}, {-5, -1, -2}, -1, 4, -5, 2},  // y = -(x-2)^2 - 1
        {{1, 2, 3}, {2, 4, 6}, 0, 2, 0, 0},       // a line: a = 0 is no maximum
    };
    for (const Case& k : cases) {
        double coef[3] = {9, 9, 9};
        const double v = FitParabola(k.x[0], k.x[1], k.x[2], k.y[0], k.y[1], k.y[2], coef);
        EXPECT_NEAR(k.a, coef[0], 1e-12) << k.x[0] << "," << k.x[1] << "," << k.x[2];
        EXPECT_NEAR(k.b, coef[1], 1e-12);
        EXPECT_NEAR(k.c, coef[2], 1e-12);
        EXPECT_NEAR(k.vertex, v, 1e-12);
    }
    const double coef[3] = {1, 0, 0};
    EXPECT_EQ(4.0, EvalParabola(2, coef));
    const double other[3] = {-1, 4, -5};
    EXPECT_EQ(-10.0, EvalParabola(-1, other));
}
