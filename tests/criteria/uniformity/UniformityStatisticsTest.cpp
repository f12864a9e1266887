// The statistics of the thirty-three uniformity criteria against values
// worked out by hand from their definitions and against independent
// computations, and the values they give where no statistic can be formed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "criteria/uniformity/EntropyWindows.h"
#include "criteria/uniformity/LogSum.h"
#include "tests/criteria/uniformity/UniformityFixtures.h"

namespace {

using namespace unitest;

struct Row {
    const char* name;
    std::vector<double> values;
    double expected;
    double tolerance;
};

void CheckRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " n=" + std::to_string(r.values.size()));
        EXPECT_NEAR(Statistic(r.name, r.values), r.expected, r.tolerance);
    }
}

const double kSqrt2 = std::sqrt(2.0);
const double kSqrt5 = std::sqrt(5.0);
const double kPi = std::numbers::pi;
const std::vector<double> kQuarter = {0.25};
const std::vector<double> kFifths = {0.2, 0.4, 0.6, 0.8};
const std::vector<double> kEnds = {0.1, 0.9};

// D+, D, D-, V, the modified Anderson-Darling, Frocini and Hegazy-Green on a
// single value, on the expected positions i/(n+1) and on {0.1, 0.9}. Closed
// forms worked by hand; the rows without one from numpy (python3, the
// formulas written out with numpy.sort, numpy.max and numpy.sum).
TEST(UniformityStatistics, EmpiricalDistributionStatistics) {
    CheckRows({
        // n = 1, x = 0.25: A = -0.25 enters D+ with its sign; multiplier 1.88.
        {kDPlus, kQuarter, 0.282, 1e-12},
        {kD, kQuarter, 1.222, 1e-12},
        {kDMinus, kQuarter, 1.222, 1e-12},
        {kV, kQuarter, 0.5 * (kSqrt2 + 0.1555 + 0.24 / kSqrt2), 1e-12},
        {kADMod, kQuarter, 4 * 0.0625, 1e-12},
        {kADMod, {0.0}, 1, 1e-12},
        {kADMod, {0.5}, 0, 1e-15},
        {kFrocini, kQuarter, 0.25, 1e-12},
        {kHG1, kQuarter, 0.25, 1e-12},
        {kHG2, kQuarter, 0.0625, 1e-12},
        // x(i) = i/5: A = B = 0.
        {kDPlus, kFifths, 0.254, 1e-12},
        {kD, kFifths, 0.254, 1e-12},
        {kDMinus, kFifths, 0.254, 1e-12},
        {kV, kFifths, 0.2 * (kSqrt5 + 0.1555 + 0.24 / kSqrt5), 1e-12},
        {kADMod, kFifths, 0.049800682076544124, 1e-12},  // numpy
        {kFrocini, kFifths, 0.1, 1e-12},
        {kHG01, kFifths, 0.13333333333333333, 1e-12},  // numpy
        {kHG02, kFifths, 0.02222222222222222, 1e-12},  // numpy
        {kHG1, kFifths, 0, 1e-15},
        {kHG2, kFifths, 0, 1e-15},
        // {0.1, 0.9}: A = B = 7/30.
        {kDPlus, kEnds, (7.0 / 30 + 0.2) * (kSqrt2 + 0.2 + 0.68 / kSqrt2), 1e-12},
        {kD, kEnds, (7.0 / 30 + 0.2) * (kSqrt2 + 0.2 + 0.68 / kSqrt2), 1e-12},
        {kDMinus, kEnds, (7.0 / 30 + 0.2) * (kSqrt2 + 0.2 + 0.68 / kSqrt2), 1e-12},
        {kV, kEnds, (14.0 / 30 + 1.0 / 3) * (std::sqrt(3.0) + 0.1555 + 0.24 / std::sqrt(3.0)), 1e-12},
        {kADMod, kEnds, 0.31507692307692314, 1e-12},  // numpy
        {kFrocini, kEnds, 0.3 / kSqrt2, 1e-12},
        {kHG01, kEnds, 0.1, 1e-12},
        {kHG02, kEnds, 0.01, 1e-12},
        {kHG1, kEnds, 0.23333333333333334, 1e-12},   // numpy
        {kHG2, kEnds, 0.05444444444444445, 1e-12},   // numpy
        // The zeros: Frocini at (i - 0.5)/n, T1* and T2* at (i - 1)/(n - 1),
        // the modified Anderson-Darling at its plotting positions.
        {kFrocini, {0.125, 0.375, 0.625, 0.875}, 0, 1e-15},
        {kHG01, {0, 0.25, 0.5, 0.75, 1}, 0, 1e-15},
        {kHG02, {0, 0.25, 0.5, 0.75, 1}, 0, 1e-15},
        {kADMod, {0.625 / 3.25, 1.625 / 3.25, 2.625 / 3.25}, 0, 1e-15},
    });
}

// Neyman-Barton, Sarkadi-Kosik, Hermans-Rasson, Cheng-Spiring and Yang.
// Neyman-Barton rows from numpy.polynomial.legendre.legval on 2x - 1, order
// k scaled by sqrt(2k + 1); the rest worked by hand.
TEST(UniformityStatistics, SmoothAndOtherStatistics) {
    CheckRows({
        {kN2, {0.5}, 1.25, 1e-12},
        {kN3, {0.5}, 1.25, 1e-12},
        {kN4, {0.5}, 2.515625, 1e-12},
        {kN2, kEnds, 2.116, 1e-12},
        {kN3, kEnds, 2.116, 1e-12},
        {kN4, kEnds, 3.093202, 1e-12},
        {kN4, kQuarter, 2.91998291015625, 1e-12},  // legval
        {kSK, {0.7}, 0, 1e-15},
        {kSK, kEnds, 49.0 / 450, 1e-14},
        {kHR, {0.3}, 1 / kPi, 1e-15},
        {kHR, {0.0, 1.0}, 2 / kPi - 0.5, 1e-15},
        {kCS, {0.2, 0.7}, 18, 1e-12},
        {kCS, {0.9, 0.1}, 18, 1e-12},
        {kCS, {0.9, 0.1, 0.5}, 8, 1e-12},
        {kYang, {0.3}, 0.3, 1e-15},
        {kYang, {0.8}, 0.2, 1e-15},
        {kYang, kEnds, 0.2, 1e-15},
    });
}

// Greenwood, Greenwood-Quesenberry-Miller, Moran 1 and 2, Kimball, Sherman
// and Swartz; worked by hand (spacings 0.1, 0.3, 0.4, 0.2 for {0.1, 0.4, 0.8}).
TEST(UniformityStatistics, SpacingStatistics) {
    const std::vector<double> three = {0.8, 0.1, 0.4};
    std::vector<double> ninths;
    for (int i = 1; i <= 9; ++i) ninths.push_back(i / 10.0);
    CheckRows({
        {kG, three, 1.2, 1e-12},
        {kGQM, three, 0.53, 1e-12},
        {kM1, three, 0.3, 1e-12},
        {kM2, three, -std::log(0.6144), 1e-12},
        {kK, three, 0.05, 1e-12},
        {kW, three, 0.2, 1e-12},
        {kSwartz, three, 0.0175, 1e-12},
        {kG, {0.5}, 1, 1e-15},
        {kM1, {0.5}, 0.5, 1e-15},
        {kM2, {0.5}, 0, 1e-15},
        {kK, {0.5}, 0, 1e-15},
        {kW, {0.5}, 0, 1e-15},
        {kG, ninths, 1, 1e-12},
        {kM1, ninths, 0.1, 1e-12},
        {kM2, ninths, 0, 1e-12},
        {kK, ninths, 0, 1e-12},
        {kW, ninths, 0, 1e-12},
        {kGQM, ninths, 0.19, 1e-12},
        {kSwartz, {0.25, 0.75}, 0, 1e-15},
        // Ties and a value at an end leave the other six defined.
        {kG, {0.0, 0.5, 0.5}, 4 * 0.5, 1e-12},
        {kGQM, {0.5, 0.5}, 0.5, 1e-12},
    });
}

// Up to rounding G = (n+1) M1 and K = M1 - 1/(n+1): the spacings sum to 1.
TEST(UniformityStatistics, GreenwoodMoranKimballIdentities) {
    for (const std::vector<double>& x :
         {std::vector<double>{0.1, 0.4, 0.8}, {0.3}, {0.05, 0.06, 0.5, 0.51, 0.97}, kFifths}) {
        const double n1 = x.size() + 1.0;
        const double m1 = Statistic(kM1, x);
        EXPECT_NEAR(Statistic(kG, x), n1 * m1, 1e-14);
        EXPECT_NEAR(Statistic(kK, x), m1 - 1 / n1, 1e-14);
    }
}

// The windows of the entropy tests at the borders of their rules.
TEST(UniformityStatistics, EntropyWindows) {
    const int borders[][2] = {{1, 1},   {6, 1},   {7, 2},   {8, 2},   {9, 3},   {18, 3},  {19, 4},
                              {29, 4},  {30, 5},  {39, 5},  {40, 6},  {100, 6}, {101, 7}, {150, 7},
                              {151, 8}, {200, 8}, {201, 9}, {5000, 9}};
    for (const auto& b : borders) EXPECT_EQ(MOptimalWindow(b[0]), b[1]) << b[0];
    const int roots[][2] = {{1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 3}, {10, 3}, {12, 3}, {13, 4}, {100, 10}};
    for (const auto& r : roots) EXPECT_EQ(uniformity::RootWindow(r[0]), r[1]) << r[0];
    const int widest[][2] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {10, 4}, {11, 5}};
    for (const auto& w : widest) EXPECT_EQ(uniformity::WidestWindow(w[0]), w[1]) << w[0];
}

// The sum of logarithms by running products: factors that would drive the
// product out of the doubles, factors far from 1, and factors with no
// logarithm.
TEST(UniformityStatistics, LogSumMatchesSumOfLogarithms) {
    uniformity::LogSum logs;
    double plain = 0;
    for (int i = 0; i < 1000; ++i) {
        const double f = i % 3 == 0 ? 1e-15 * (1 + i) : (i % 3 == 1 ? 3e17 : 0.7);
        logs.Add(f);
        plain += std::log(f);
    }
    for (const double f : {1e-300, 5e-324, 1e300, 1.0}) {
        logs.Add(f);
        plain += std::log(f);
    }
    EXPECT_NEAR(logs.Value(), plain, 1e-13 * std::abs(plain));
    for (const double bad : {0.0, -0.5, std::nan("")}) {
        uniformity::LogSum withBad;
        withBad.Add(0.5);
        withBad.Add(bad);
        withBad.Add(-2.0);
        EXPECT_TRUE(std::isnan(withBad.Value())) << bad;
    }
}

// Dudewicz-van der Meulen, Cressie's L and S, Pardo, HY1 and HY2. H rows
// checked against -scipy.stats.differential_entropy(x, window_length=m,
// method='vasicek'); the smoothed distribution function at {0.1, 0.2, 0.4,
// 0.7, 0.9} is 1/6, 0.344444, 0.486667, 0.646667, 5/6; the others worked by
// hand or from numpy.
TEST(UniformityStatistics, EntropyStatistics) {
    const std::vector<double> quarters = {0.25, 0.5, 0.75};
    const std::vector<double> five = {0.1, 0.2, 0.4, 0.7, 0.9};
    const double h3 = -(2 * std::log(0.375) + std::log(0.75)) / 3;
    std::vector<double> even9, even50;
    for (int i = 1; i <= 9; ++i) even9.push_back(i / 10.0);
    for (int i = 1; i <= 50; ++i) even50.push_back(i / 51.0);
    const std::unique_ptr<Sample> fiveSample(MakeSample(five));
    const uniformity::Ordered ordered(*fiveSample);
    const double smoothed[] = {1.0 / 6, 0.31 / 0.9, 0.438 / 0.9, 0.582 / 0.9, 5.0 / 6};
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(uniformity::SmoothedCdf(ordered, j), smoothed[j - 1], 1e-15) << j;
    CheckRows({
        {kDM1, quarters, h3, 1e-12},
        {kDM3, quarters, h3, 1e-12},
        {kDM, quarters, h3, 1e-12},
        {kPardo, quarters, (2 / 0.375 + 1 / 0.75) / 3, 1e-12},
        {kDM1, five, 0.38416730230063945, 1e-12},   // scipy, m = 1
        {kDM, five, 0.38416730230063945, 1e-12},    // scipy, m = 1
        {kDM2, five, 0.37440926946675307, 1e-12},   // scipy, m = 2
        {kDM3, five, 0.37440926946675307, 1e-12},   // scipy, m = 2
        {kL, five, 0.5800470928079413, 1e-12},      // numpy
        {kS, five, 1.0 / 30, 1e-12},
        {kPardo, five, 1.7866666666666664, 1e-12},  // numpy
        {kHY1, five, -0.059756023373813937, 1e-12}, // numpy
        {kHY2, five, -0.12679239736911427, 1e-12},  // numpy
        {kL, even9, 0, 1e-12},
        {kS, even9, 0, 1e-15},
        {kL, even50, 0, 1e-11},
        {kS, even50, 0, 1e-15},
        {kL, {0.25}, -std::log(0.25 * 0.75) - 2 * std::log(2.0), 1e-12},
        {kHY1, {0.3, 0.6}, -std::log(0.9), 1e-12},
        {kHY2, {0.3, 0.6}, -std::log(0.9), 1e-12},
        {kDM1, {0.1, 0.9}, -std::log(0.8), 1e-12},
        {kDM2, even9, 0.3900124813160627, 1e-12},   // scipy, m = 3
        {kDM3, even9, 0.45744146563160054, 1e-12},  // scipy, m = 4
    });
}

// Two random samples (numpy.random.default_rng(50).uniform, rounded to six
// decimals), every statistic from a separate numpy computation of its
// formula: python3 with numpy.sort, numpy.diff, numpy.polynomial.legendre for
// Neyman-Barton and -scipy.stats.differential_entropy(x, window_length=m,
// method='vasicek') for Dudewicz-van der Meulen.
TEST(UniformityStatistics, RandomSamplesAgainstIndependentComputation) {
    const std::vector<double> x7 = {0.787423, 0.833669, 0.547904, 0.973449, 0.236834, 0.646923, 0.065026};
    const std::vector<double> x23 = {0.555578, 0.402357, 0.265966, 0.986682, 0.397318, 0.328456,
                                     0.125157, 0.111458, 0.984573, 0.57894,  0.892093, 0.01508,
                                     0.599699, 0.420224, 0.373731, 0.706509, 0.061408, 0.23581,
                                     0.245762, 0.448611, 0.331673, 0.771746, 0.473093};
    struct Expected {
        const char* name;
        double at7, at23;
    };
    const Expected table[] = {
        {kDPlus, 0.713781831927226, 0.43822696231189034},
        {kD, 0.713781831927226, 0.8697905786819818},
        {kDMinus, 0.36338633737158804, 0.8697905786819818},
        {kV, 1.0982488268264143, 1.3344551474447501},
        {kADMod, 0.37679268538340543, 0.7630139606510593},
        {kFrocini, 0.2283030685201072, 0.29398820750683463},
        {kHG01, 0.09204714285714286, 0.06594810276679841},
        {kHG02, 0.013152276368444444, 0.007489931992750988},
        {kHG1, 0.10535828571428571, 0.06390110144927535},
        {kHG2, 0.014046617638285713, 0.00634472931378744},
        {kN2, 0.9518794485747695, 0.898295766772835},
        {kN3, 1.0948795843171848, 2.835885868676579},
        {kN4, 1.1217188408949637, 5.13948396410181},
        {kSK, 0.019229261372018486, 0.006075852566051971},
        {kHR, 0.6162895508625734, 2.3954574954880252},
        {kCS, 2.2552934384636365, 0.6564171652342121},
        {kYang, 0.5539150000000002, 0.5278959999999997},
        {kG, 1.4595041865439997, 1.7392937345280004},
        {kGQM, 0.308441462376, 0.11581413550300002},
        {kM1, 0.18243802331799996, 0.07247057227200002},
        {kM2, 1.9716957837939777, 11.077599044605986},
        {kK, 0.05743802331799998, 0.03080390560533336},
        {kW, 0.2631579999999999, 0.36227133333333345},
        {kSwartz, 0.07445164777174999, 0.1724373433417501},
        {kDM1, 0.19544171410578462, 0.3148140897274692},
        {kDM2, 0.3465830701560501, 0.17983319553064278},
        {kDM3, 0.3465830701560501, 0.3774315536772457},
        {kDM, 0.26413381109135775, 0.15125150278498045},
        {kL, -0.06151967005508219, 1.2038595942682448},
        {kS, 0.09523808847499998, 0.13874182997533335},
        {kPardo, 1.4397781762692976, 1.2152793418703574},
        {kHY1, -0.1681034679096593, -0.03342259506171773},
        {kHY2, -0.18292954092619543, -0.014669955116776599},
    };
    ASSERT_EQ(std::size(table), AllNames().size());
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_NEAR(Statistic(e.name, x7), e.at7, 1e-12 * std::max(1.0, std::abs(e.at7)));
        EXPECT_NEAR(Statistic(e.name, x23), e.at23, 1e-12 * std::max(1.0, std::abs(e.at23)));
    }
}

// Moran 2 takes a zero spacing as the infinite value it stands for, at the
// far end of its right tail, not as the most uniform value 0.
TEST(UniformityStatistics, MoranZeroSpacingIsExtreme) {
    for (const std::vector<double>& x : {std::vector<double>{0.2, 0.2, 0.7}, {0.0, 0.5}, {0.4, 1.0}, {0.0}})
        EXPECT_EQ(Statistic(kM2, x), 1e100);
}

// Below a statistic's minimum, with a tie under a logarithm or a division,
// with no spread, or with a logarithm of a negative number, the value is
// -1e100.
TEST(UniformityStatistics, UncomputableValues) {
    const double kUncomputed = -1e100;
    for (const std::string& name : AllNames()) EXPECT_EQ(Statistic(name, {}), kUncomputed) << name;
    for (const char* name : {kHG01, kHG02, kCS, kGQM, kSwartz, kDM1, kDM2, kDM3, kDM, kPardo, kHY1, kHY2})
        EXPECT_EQ(Statistic(name, {0.4}), kUncomputed) << name;
    EXPECT_EQ(Statistic(kDM3, {0.2, 0.6}), kUncomputed);  // m = 0
    const std::vector<double> tie = {0.2, 0.2, 0.7};
    for (const char* name : {kDM1, kDM3, kDM, kPardo, kHY1, kHY2, kL})
        EXPECT_EQ(Statistic(name, tie), kUncomputed) << name;
    EXPECT_EQ(Statistic(kDM2, {0.3, 0.3, 0.3, 0.3, 0.9}), kUncomputed);
    EXPECT_EQ(Statistic(kCS, {0.4, 0.4, 0.4}), kUncomputed);
    EXPECT_EQ(Statistic(kL, {0.0, 0.5}), kUncomputed);
    EXPECT_EQ(Statistic(kL, {0.5, 1.0}), kUncomputed);
    EXPECT_EQ(Statistic(kL, {-0.1, 0.5}), kUncomputed);
    EXPECT_EQ(Statistic(kM2, {-0.1, 0.5}), kUncomputed);
    EXPECT_EQ(Statistic(kM2, {0.5, 1.2}), kUncomputed);
}

// Whatever the sample, no statistic answers NaN or an infinity; values
// outside [0, 1] still give a statistic where the formula has one.
TEST(UniformityStatistics, NeverNaNOrInfinite) {
    const std::vector<std::vector<double>> samples = {
        {},   {0.0}, {1.0}, {0.0, 1.0}, {0.5, 0.5}, {0.3, 0.3, 0.3, 0.3}, {-0.5, 0.2, 1.5},
        {0.0, 0.0, 1.0, 1.0}, {2.0, 3.0, 4.0}, {0.1, 0.1, 0.2, 0.9, 0.9, 0.95, 0.95, 0.99}};
    for (const std::string& name : AllNames()) {
        for (const auto& x : samples) {
            const double s = Statistic(name, x);
            EXPECT_TRUE(std::isfinite(s)) << name << " n=" << x.size() << " gives " << s;
        }
    }
    EXPECT_NEAR(Statistic(kDM1, {-0.5, 0.2, 1.5}), -(std::log(1.5 * 0.7) + std::log(1.5 * 2.0) + std::log(1.5 * 1.3)) / 3,
                1e-12);
    EXPECT_NEAR(Statistic(kG, {-0.5, 0.2, 1.5}), 4 * (0.25 + 0.49 + 1.69 + 0.25), 1e-12);
}

}  // namespace
