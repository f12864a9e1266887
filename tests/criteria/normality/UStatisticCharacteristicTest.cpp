// Locke-Spurrier, Lin-Mudholkar, Epps-Pulley and Frosini: the worked values,
// the U-statistics against sums over all triples, Epps-Pulley against a
// quadrature of its integral, numpy computations of the written formulas on
// two random samples, and the invariances.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "criteria/normality/LockeSpurrier.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kT1[] = "Criterion_NormalityLockeSpurrierT1n";
constexpr char kT2[] = "Criterion_NormalityLockeSpurrierT2n";
constexpr char kNorT1[] = "Criterion_NormalityNorLockeSpurrierT1n";
constexpr char kNorT2[] = "Criterion_NormalityNorLockeSpurrierT2n";
constexpr char kLin[] = "Criterion_NormalityLinMudholkar";
constexpr char kEpps[] = "Criterion_NormalityEppsPalli";
constexpr char kFrosini[] = "Criterion_NormalityFrosiniBn";

// n = 3: the weights 1, -2, 1 and V1, V2 at their constants; 1, 2, 4 has
// s² = 7/3, so T1 = 1/s and T2 = (2² - 1²)/s² = 9/7. Two distinct values:
// Epps-Pulley 1 + 2/√3 + e^-2 - 2√2·e^(-1/4) and Frosini √2·(Φ(1) - 0.75).
TEST(UStatisticAndCharacteristic, WorkedValues) {
    const double s = std::sqrt(7.0 / 3);
    EXPECT_DOUBLE_EQ(LockeSpurrierV1(3), 1.03803994);
    EXPECT_DOUBLE_EQ(LockeSpurrierV2(3), 7.03804);
    struct Case {
        const char* name;
        std::vector<double> x;
        double expected, tolerance;
    };
    const Case cases[] = {
        {kT1, {1, 2, 4}, 1 / s, 1e-15},
        {kT2, {1, 2, 4}, 9.0 / 7, 1e-15},
        {kNorT1, {1, 2, 4}, 1 / s / std::sqrt(1.03803994), 1e-15},
        {kNorT2, {1, 2, 4}, 9.0 / 7 / std::sqrt(7.03804), 1e-15},
        {kT1, {4, 1, 2}, 1 / s, 1e-15},
        {kEpps, {3, 7}, 0.0872546, 5e-8},
        {kEpps, {-1e6, 2e6}, 0.08725456200312909, 1e-14},
        {kFrosini, {3, 7}, 0.1291810, 5e-8},
        {kFrosini, {0.25, 0.5}, 0.12918097874165987, 1e-15},
    };
    for (const Case& c : cases) EXPECT_NEAR(StatisticOf(c.name, c.x), c.expected, c.tolerance) << c.name;
}

// The means over all triples of the ordered sample, as the U-statistics are
// defined, on random samples of 3 … 12 values: normal, skewed, and far from
// the origin with a tie.
TEST(UStatisticAndCharacteristic, LockeSpurrierAgainstAllTriples) {
    std::mt19937 engine(12);
    std::normal_distribution<double> normal(0, 1);
    std::exponential_distribution<double> exponential(1);
    for (int n = 3; n <= 12; ++n)
        for (int shape = 0; shape < 3; ++shape) {
            std::vector<double> x(static_cast<std::size_t>(n));
            for (double& v : x) v = shape == 1 ? exponential(engine) : normal(engine);
            if (shape == 2) {
                for (double& v : x) v = 5e3 + v;
                x[1] = x[0];
            }
            std::vector<double> sorted = x;
            std::sort(sorted.begin(), sorted.end());
            double mean = 0, ss = 0, t1 = 0, t2 = 0, count = 0;
            for (double v : x) mean += v / n;
            for (double v : x) ss += (v - mean) * (v - mean);
            const double s2 = ss / (n - 1);
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    for (int c = b + 1; c < n; ++c) {
                        t1 += sorted[a] - 2 * sorted[b] + sorted[c];
                        const double up = sorted[c] - sorted[b], down = sorted[b] - sorted[a];
                        t2 += up * up - down * down;
                        ++count;
                    }
            t1 /= count * std::sqrt(s2);
            t2 /= count * s2;
            SCOPED_TRACE(testing::Message() << "n = " << n << " shape " << shape);
            const double scale = shape == 2 ? 1e-9 : 1e-12;
            EXPECT_NEAR(StatisticOf(kT1, x), t1, scale);
            EXPECT_NEAR(StatisticOf(kT2, x), t2, scale);
            EXPECT_NEAR(StatisticOf(kNorT1, x), t1 / std::sqrt(LockeSpurrierV1(n)), scale * 10);
            EXPECT_NEAR(StatisticOf(kNorT2, x), t2 / std::sqrt(LockeSpurrierV2(n)), scale * 10);
        }
}

// Locke-Spurrier over all triples (itertools), Lin-Mudholkar with each
// leave-one-out variance by numpy, Frosini with scipy.special.ndtr, and
// Epps-Pulley as scipy.integrate.quad of n∫|ψ(t) - e^(-t²/2)|²φ(t)dt over the
// real line, ψ the empirical characteristic function of the standardised
// values (scripts/normality_moment_conditions_references.py).
TEST(UStatisticAndCharacteristic, ReferencesOnRandomSamples) {
    struct Case {
        const char* name;
        double a, b, tolerance;
    };
    const Case cases[] = {
        {kT1, -0.25524404666166156, 0.46783644167686506, 1e-13},
        {kT2, -0.6774775879465086, 1.5218642827950815, 1e-13},
        {kNorT1, -1.1835272719373606, 3.8553061738395646, 1e-13},
        {kNorT2, -1.1111885015292935, 4.375676766460228, 1e-13},
        {kLin, 1.1554835684583555, -3.4644228435915583, 1e-12},
        {kEpps, 0.09629233626531067, 0.9973077501622807, 1e-11},
        {kFrosini, 0.15246560027009318, 0.4360864789172591, 1e-14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StatisticOf(c.name, kA), c.a, c.tolerance);
        EXPECT_NEAR(StatisticOf(c.name, kB), c.b, c.tolerance);
    }
}

// A symmetric sample gives T1 = T2 = 0; a shift changes no statistic; a
// positive scale changes none now that T2 is divided by s²; mirroring
// reverses the signs of T1, T2 and Lin-Mudholkar's Z.
TEST(UStatisticAndCharacteristic, SymmetryShiftAndScale) {
    for (const char* name : {kT1, kT2, kNorT1, kNorT2})
        EXPECT_NEAR(StatisticOf(name, {1, 4, 5, 6, 9}), 0, 1e-15) << name;
    std::vector<double> moved = kB;
    for (double& v : moved) v = 300 + 7 * v;
    for (const char* name : {kT1, kT2, kNorT1, kNorT2, kLin, kEpps, kFrosini}) {
        const double S = StatisticOf(name, kB);
        EXPECT_NEAR(StatisticOf(name, moved), S, 1e-11 * std::fabs(S)) << name;
    }
    for (const char* name : {kT1, kT2, kLin})
        EXPECT_NEAR(StatisticOf(name, Mirrored(kB)), -StatisticOf(name, kB), 1e-12) << name;
}

}  // namespace
