// Geary, David-Hartley-Pearson, Spiegelhalter's T' and Oya's three tests:
// the worked values, numpy computations of the formulas (no library computes
// them), Oya's averages against the all-subsets loops, the variance rows, the
// tie rules, and the invariance under a change of location and scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/OyaAverages.h"
#include "core/Rng.h"
#include "distributions/D9Normal.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kGeary[] = "Criterion_NormalityGeary";
constexpr char kDHP[] = "Criterion_NormalityDavidHartleyPearson";
constexpr char kSpiegelhalter[] = "Criterion_NormalitySpiegelhalterTshtrih";
constexpr char kT12[] = "Criterion_NormalityOyaT1T2";
constexpr char kT12Modified[] = "Criterion_NormalityOyaT1T2Modified";
constexpr char kT34[] = "Criterion_NormalityOyaT3T4";
const char* const kAll[] = {kGeary, kDHP, kSpiegelhalter, kT12, kT12Modified, kT34};

// The worked values to six decimals, then numpy computations of the written
// formulas on the random samples A and B (scripts/normality_scores_references.py;
// T' with c = exp(lgamma(n + 1)/(n - 1))/(2n), Oya by itertools.combinations).
TEST(SpreadAndOya, WorkedValuesAndNumpyFormulas) {
    struct Case {
        const char* name;
        double p, q, r, a, b;
    };
    const Case cases[] = {
        {kGeary, 0.848528, 0.870388, 0.825050, 0.7984677670595369, 0.7305621134164512},
        {kDHP, 2.529822, 2.972602, 3.197496, 3.84013729407227, 5.296343812487384},
        {kSpiegelhalter, 1.262017, 1.241698, 1.239926, 1.2184550644634393, 1.3515905988252062},
        {kT12, 0.077229, 0.610349, 1.298596, 1.414518543447128, 17.5767829904078},
        {kT12Modified, 0.176387, 0.613166, 0.732077, 1.427853762992492, 14.609033741505659},
        {kT34, 0.072048, 0.815193, 1.171744, 2.1126546633474774, 19.92549902284386},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StatisticOf(c.name, kP), c.p, 5e-7);
        EXPECT_NEAR(StatisticOf(c.name, kQ), c.q, 5e-7);
        EXPECT_NEAR(StatisticOf(c.name, kR), c.r, 5e-7);
        EXPECT_NEAR(StatisticOf(c.name, kA), c.a, 1e-12 * c.a);
        EXPECT_NEAR(StatisticOf(c.name, kB), c.b, 1e-12 * c.b);
    }
    // Two distinct values: c = 1/2, u = 2, g = √2.
    EXPECT_NEAR(StatisticOf(kGeary, {3, 7}), 1, 1e-15);
    EXPECT_NEAR(StatisticOf(kDHP, {3, 7}), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(StatisticOf(kSpiegelhalter, {3, 7}), 1 + 1 / std::sqrt(2.0), 1e-15);
}

// At 5000 normal values the two powers of T' are about 10^-600 and 10^490.
TEST(SpreadAndOya, SpiegelhalterStaysFiniteOnALargeSample) {
    D9 law;
    law.GetRNG().SetSeed(5000);
    std::vector<double> x(5000);
    for (double& v : x) v = law.Random();
    const double S = StatisticOf(kSpiegelhalter, x);
    EXPECT_NEAR(S, 1.25, 0.02);
}

// The all-subsets loops, written as the averages are defined.
void BruteForceAverages(std::vector<double> x, double& T1, double& T2) {
    std::sort(x.begin(), x.end());
    const int n = static_cast<int>(x.size());
    double s1 = 0, s2 = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                s1 += (x[k] - x[j]) / (x[k] - x[i]);
                for (int l = k + 1; l < n; ++l) s2 += (x[k] - x[j]) / (x[l] - x[i]);
            }
    T1 = s1 / (n * (n - 1.0) * (n - 2) / 6);
    T2 = s2 / (n * (n - 1.0) * (n - 2) * (n - 3) / 24);
}

// O(n²) averages against the loops over all triples and quadruples, on random
// samples of 4 … 12 values, one of them far from the origin and one with a
// pair of equal values (not a tie for T12).
TEST(SpreadAndOya, OyaAveragesAgreeWithTheAllSubsetsLoops) {
    std::mt19937 engine(43);
    std::normal_distribution<double> normal(0, 1);
    std::exponential_distribution<double> exponential(1);
    for (int n = 4; n <= 12; ++n)
        for (int shape = 0; shape < 3; ++shape) {
            std::vector<double> x(static_cast<std::size_t>(n));
            for (double& v : x) v = shape == 1 ? exponential(engine) : normal(engine);
            if (shape == 2) {
                for (double& v : x) v = 1e4 + v;
                x[1] = x[0];
            }
            SCOPED_TRACE(testing::Message() << "n = " << n << " shape " << shape);
            const std::unique_ptr<Sample> sample(NewSample(x));
            double T1, T2, b1, b2;
            ASSERT_EQ(OyaT1T2Averages(*sample, T1, T2), OyaAverages::Computed);
            BruteForceAverages(x, b1, b2);
            EXPECT_NEAR(T1, b1, 1e-10 * b1);
            EXPECT_NEAR(T2, b2, 1e-10 * b2);
        }
}

// The tabled variances at 10 and 30, the fallback 0.0214/n and 0.0026/n at 11
// and 31; the modified form's first power law up to 20, the second from 21.
TEST(SpreadAndOya, OyaVariancesBySize) {
    struct Case {
        const char* name;
        int n;
        double v1, v2;
    };
    const Case cases[] = {
        {kT12, 10, 0.00358, 0.00196},
        {kT12, 11, 0.0214 / 11, 0.0026 / 11},
        {kT12, 30, 0.00089, 0.00032},
        {kT12, 31, 0.0214 / 31, 0.0026 / 31},
        {kT12Modified, 20, 0.10878483 * std::pow(20.0, -1.44647654), 0.12240255 * std::pow(20.0, -1.79753462)},
        {kT12Modified, 21, 0.03757764 * std::pow(21.0, -1.10379427), 0.01920204 * std::pow(21.0, -1.1941017)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " n = " << c.n);
        const std::vector<double> x = FracSum(c.n);
        double T1, T2;
        BruteForceAverages(x, T1, T2);
        const double z1 = (T1 - 0.5) / std::sqrt(c.v1), z2 = (T2 - 0.298746) / std::sqrt(c.v2);
        EXPECT_NEAR(StatisticOf(c.name, x), z1 * z1 + z2 * z2, 1e-9 * (z1 * z1 + z2 * z2));
    }
}

// Three equal values give 0 for T12 and its modified form, two equal values
// only for T34.
TEST(SpreadAndOya, OyaTieRules) {
    const std::vector<double> two = {1.5, 2.0, 2.0, 3.1, 4.7, 6.0}, three = {1.5, 2.0, 2.0, 2.0, 4.7, 6.0};
    EXPECT_GT(StatisticOf(kT12, two), 0);
    EXPECT_GT(StatisticOf(kT12Modified, two), 0);
    EXPECT_EQ(StatisticOf(kT34, two), 0);
    for (const char* name : {kT12, kT12Modified, kT34}) EXPECT_EQ(StatisticOf(name, three), 0) << name;
    for (const char* name : {kT12, kT12Modified, kT34}) EXPECT_EQ(StatisticOf(name, {1, 2, 4}), kStatisticNotComputed);
}

TEST(SpreadAndOya, UnchangedByLocationAndScale) {
    std::vector<double> moved = kR;
    for (double& v : moved) v = 250 + 3.5 * v;
    for (const char* name : kAll) EXPECT_NEAR(StatisticOf(name, moved), StatisticOf(name, kR), 1e-10) << name;
}

}  // namespace
