// The statistics of Atkinson's, the Baringhaus-Henze, Deshpande's and the
// partial-sum ("Лоуренса") tests: numpy computations of the formulas on two
// samples, the worked values, and the samples each refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SpecialFunctions.h"
#include "criteria/exponentiality/ExponentialityShape.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

std::string Atkinson(const char* p) { return std::string("Criterion_ExponentialityAtkinson(") + p + ")"; }
std::string BH(const char* a) { return std::string("Criterion_ExponentialityBaringhausHenze(") + a + ")"; }
std::string Deshpande(const char* b) { return std::string("Criterion_ExponentialityDeshpande(") + b + ")"; }
std::string Multiple(const char* p) { return std::string("Criterion_ExponentialityMultiple(") + p + ")"; }

struct Row {
    std::string name;
    const std::vector<double>* sample;
    double expected;
};

// numpy computations of each formula, written apart from the classes
// (/usr/bin/python3, numpy and scipy.special.gamma; m = x.mean()):
//   Atkinson  p = 0: G = exp(mean(log x)), √n|G/m - exp(-0.577215)| / √((π²/6 - 1) exp(-1.15443));
//             else g = Γ(1+p), √n|mean(x^p)^(1/p)/m - g^(1/p)| / √V,
//             V = g^(2/p)(Γ(1+2p)/(p g)² - 1 - 1/p²) for p > -0.5, else 1
//   BH        y = x/m, s = y_i + y_j + a: Σ over the n×n grid of
//             (1-y_i)(1-y_j)/s - (y_i + y_j - 2y_i y_j)/s² + 2y_i y_j/s³, over n
//   Deshpande K = #{i ≠ j: x_i >= b x_j}, J = K/(n(n-1)),
//             ξ = 1 + b/(b+2) + 1/(2b+1) + 2(1-b)/(b+1) - 2b/(b²+b+1) - 4/(b+1)², √(n/ξ)(J - 1/(b+1))
//   Multiple  sort(x)[:floor(p n)].sum()/x.sum()
// At p = 0.99, V = 2.9e-5 is the difference of numbers near 2, so one unit
// of rounding in Γ moves the statistic by about 1e-11: there scipy and we
// differ by that much, and the rows are mpmath's at 40 digits.
const Row kFormulas[] = {
    {Atkinson("-0.99"), &kA, 1.5555156557933751},  {Atkinson("-0.75"), &kA, 1.1304330196355188},
    {Atkinson("-0.5"), &kA, 0.8451489998244622},   {Atkinson("-0.25"), &kA, 1.0362363522807643},
    {Atkinson("0"), &kA, 1.0248255072985906},      {Atkinson("0.25"), &kA, 0.9426571774255176},
    {Atkinson("0.5"), &kA, 0.8609097892172449},    {Atkinson("0.75"), &kA, 0.7925091377282246},
    {Atkinson("0.99"), &kA, 0.73978539499648592},   {Atkinson("-0.99"), &kB, 1.358149007723465},
    {Atkinson("-0.75"), &kB, 0.8217480679287806},  {Atkinson("-0.5"), &kB, 0.4832091449680009},
    {Atkinson("-0.25"), &kB, 0.42068256340618443}, {Atkinson("0"), &kB, 0.23867827202842393},
    {Atkinson("0.25"), &kB, 0.0535279122506754},   {Atkinson("0.5"), &kB, 0.1029880290919266},
    {Atkinson("0.75"), &kB, 0.23353870659345105},  {Atkinson("0.99"), &kB, 0.33976273576764589},
    {BH("0.1"), &kA, 0.29305302512794756},         {BH("1"), &kA, 0.0494006522126638},
    {BH("10"), &kA, 0.001009937821709668},         {BH("0.1"), &kB, 0.08399399774441374},
    {BH("1"), &kB, 0.004784319295392303},          {BH("10"), &kB, 0.000594478499874327},
    {Deshpande("0.1"), &kA, 1.0375069616656354},   {Deshpande("0.44"), &kA, -0.11710412029239335},
    {Deshpande("0.9"), &kA, -0.5499362344987454},  {Deshpande("0.1"), &kB, 0.23565660177459402},
    {Deshpande("0.44"), &kB, -0.22756684209141761}, {Deshpande("0.9"), &kB, 1.5619221769724245},
    {Multiple("0.1"), &kA, 0.010619020005798781},  {Multiple("0.25"), &kA, 0.0483835894462163},
    {Multiple("0.5"), &kA, 0.20524064946361267},   {Multiple("0.75"), &kA, 0.4407074514351986},
    {Multiple("0.9"), &kA, 0.5716512032473181},    {Multiple("0.1"), &kB, 0.00812836800433513},
    {Multiple("0.25"), &kB, 0.03591534455248819},  {Multiple("0.5"), &kB, 0.14962218141313183},
    {Multiple("0.75"), &kB, 0.4265887948941807},   {Multiple("0.9"), &kB, 0.6461149411445948},
};

TEST(ParametrisedStatistics, AgreeWithIndependentComputations) {
    for (const Row& r : kFormulas) {
        SCOPED_TRACE(r.name + " on " + ::testing::PrintToString(*r.sample));
        const double tolerance = r.name == Atkinson("0.99") ? 1e-10 : 1e-12;
        EXPECT_NEAR(StatisticOf(r.name, *r.sample), r.expected, tolerance * std::max(1.0, std::fabs(r.expected)));
    }
}

// Γ where Atkinson's test takes it, at 1 + p and 1 + 2p; /usr/bin/python3,
// scipy.special.gamma.
TEST(ParametrisedStatistics, GammaAtTheArgumentsUsed) {
    const std::pair<double, double> kGamma[] = {
        {0.01, 99.4325851191505}, {0.25, 3.625609908221908},  {0.5, 1.7724538509055159},
        {0.75, 1.2254167024651774}, {1.25, 0.906402477055477}, {1.5, 0.8862269254527579},
        {1.75, 0.919062526848883}, {1.99, 0.995813259847667},  {2.5, 1.329340388179137},
        {2.98, 1.9635826492185968},
    };
    for (const auto& [x, g] : kGamma) EXPECT_NEAR(GammaFunction(x), g, 1e-13 * g) << x;
}

// On equal values the power mean is the mean, so the statistic shows the
// scale V itself: √n |1 - Γ(1 + p)^(1/p)| / √V. V to seven decimals as worked
// out for the registered powers above -0.5; the powers -0.75 and -0.99 are
// unscaled (scipy.special.gamma: 2|1 - Γ(1+p)^(1/p)| at n = 4).
TEST(ParametrisedStatistics, AtkinsonOnEqualValuesShowsItsScale) {
    const std::vector<double> equal = {2.5, 2.5, 2.5, 2.5};
    const std::pair<double, double> kScale[] = {
        {-0.25, 0.3708041}, {0.25, 0.1181254}, {0.5, 0.0573413}, {0.75, 0.0160224}, {0.99, 0.0000288}};
    for (const auto& [p, v] : kScale) {
        SCOPED_TRACE(p);
        const double s = StatisticOf(Atkinson(ParameterText(p).c_str()), equal);
        const double t = 2 * std::fabs(1 - std::pow(GammaFunction(1 + p), 1 / p));
        EXPECT_NEAR(t * t / (s * s), v, 5e-8);
    }
    EXPECT_NEAR(StatisticOf(Atkinson("-0.75"), equal), 1.6409221945503953, 1e-13);
    EXPECT_NEAR(StatisticOf(Atkinson("-0.99"), equal), 1.9807989841057554, 1e-13);
    // p = 0: exp(-0.577215) = 0.56145986 and the scale 0.45089599, to the
    // rounding of those eight digits.
    EXPECT_NEAR(StatisticOf(Atkinson("0"), equal), 2 * (1 - 0.56145986) / 0.45089599, 5e-8);
}

struct Case {
    std::string name;
    std::vector<double> values;
    std::vector<std::int64_t> weights;
    double expected;
    double tolerance;  // 0: exactly
};

const double kRejects = kStatisticRejects, kNot = kStatisticNotComputed;

const Case kCases[] = {
    // A zero: the geometric mean is 0; a positive power of 0 is 0 (numpy as
    // above on 0, 1, 2, 5); a negative one has no finite mean.
    {Atkinson("0"), {0, 1, 2, 5}, {}, 2 * 0.56145986 / 0.45089599, 5e-8},
    {Atkinson("0.5"), {0, 1, 2, 5}, {}, 0.9155018374331045, 1e-13},
    {Atkinson("0.99"), {0, 1, 2, 5}, {}, 0.24242732392364194, 1e-10},
    {Atkinson("-0.25"), {0, 1, 2, 5}, {}, kNot, 0},
    {Atkinson("-0.99"), {0, 1, 2, 5}, {}, kNot, 0},
    {Atkinson("0.5"), {-0.001, 1, 2}, {}, kRejects, 0},
    {Atkinson("0.5"), {0, 0, 0}, {}, kRejects, 0},
    // All values equal: 2n/(2 + a)³.
    {BH("0.5"), {7}, {}, 0.128, 1e-15},
    {BH("2.5"), {3, 3, 3, 3, 3}, {}, 0.10973936899862825, 1e-15},
    {BH("1"), {-0.001, 1, 2}, {}, kRejects, 0},
    {BH("1"), {0, 0}, {}, kRejects, 0},
    // 1, 2, 3, 4 with b = 0.5: K = 10 (1 >= 0.5·2 counts), J = 10/12; the
    // scan taken literally (/usr/bin/python3) on ties and on negative values.
    {Deshpande("0.5"), {4, 2, 3, 1}, {}, 2.5226248955475548, 1e-13},
    {Deshpande("0.5"), {1, 1, 2, 2, 4}, {}, 3.9485325237243463, 1e-13},
    {Deshpande("0.5"), {-3, -1, 0.5, -2, 4, 1}, {}, -4.3254006645732535, 1e-13},
    {Deshpande("0.9"), {-3, -1, 0.5, -2, 4, 1}, {}, -13.688000150325921, 1e-13},
    {Deshpande("0.5"), {3}, {}, kNot, 0},
    // k = ⌊p n⌋: the 3 smallest of 7; none of 9.
    {Multiple("0.5"), {5, 1, 3, 2, 7, 4, 6}, {}, 6.0 / 28, 1e-15},
    {Multiple("0.1"), {5, 1, 3, 2, 7, 4, 6, 8, 9}, {}, 0, 0},
    {Multiple("0.9"), {-1, 1}, {}, kNot, 0},
    {Multiple("0.1"), {0, 0, 0}, {}, kNot, 0},
};

TEST(ParametrisedStatistics, WorkedAndEdgeCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name + " on " + ::testing::PrintToString(c.values));
        const double s = StatisticOf(c.name, c.values, c.weights);
        if (c.tolerance == 0)
            EXPECT_EQ(s, c.expected);
        else
            EXPECT_NEAR(s, c.expected, c.tolerance);
    }
}

// No records, or records of weight above 1 (the weighted mean or the volume
// beside the record count), cannot be computed; a change of scale changes
// nothing.
TEST(ParametrisedStatistics, UncomputedAndScaledSamples) {
    std::vector<double> scaled = kA;
    for (double& v : scaled) v *= 1e-3;
    for (const std::string& name : {Atkinson("-0.5"), Atkinson("0"), Atkinson("0.75"), BH("5"), Deshpande("0.3"),
                                    Multiple("0.25")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, {}), kNot);
        EXPECT_EQ(StatisticOf(name, {1, 2, 4, 5}, {1, 2, 1, 1}), kNot);
        const double s = StatisticOf(name, kA);
        EXPECT_NEAR(StatisticOf(name, scaled), s, 1e-13 * std::max(1.0, std::fabs(s)));
    }
}

}  // namespace
