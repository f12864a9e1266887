// Bontemps-Meddahi and Desgagné-de Micheaux: the worked values, numpy
// computations of the written formulas on two random samples (no library
// computes them), the small-sample factors, and the invariance under
// reordering and a change of location and scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "criteria/normality/BontempsMeddahi.h"
#include "criteria/normality/DesgagneDeMicheaux.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kBM34[] = "Criterion_NormalityBontempsMeddahiBM34";
constexpr char kBM36[] = "Criterion_NormalityBontempsMeddahiBM36";
constexpr char kRn[] = "Criterion_NormalityDesgagneDeMicheauxRn";
constexpr char kXapd[] = "Criterion_NormalityDesgagneDeMicheauxXapd";
constexpr char kZepd[] = "Criterion_NormalityDesgagneDeMicheauxZepd";
const char* const kAll[] = {kBM34, kBM36, kRn, kXapd, kZepd};

// numpy computations of the written formulas on the random samples A and B
// (scripts/normality_moment_conditions_references.py).
TEST(MomentConditions, NumpyFormulasOnRandomSamples) {
    struct Case {
        const char* name;
        double a, b;
    };
    const Case cases[] = {
        {kBM34, 0.7576497192734031, 71.98924775870366},
        {kBM36, 1.3470769561549762, 187.38636789099456},
        {kRn, 0.0028716045264572587, 72.86217547456147},
        {kXapd, 1.4129508629172778, 20.944223532027333},
        {kZepd, 0.4451061751763397, 3.292059771221888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // R_n at A is a small difference of terms near 1e4: its digits are
        // those of the weights' products.
        EXPECT_NEAR(StatisticOf(c.name, kA), c.a, std::string(c.name) == kRn ? 1e-9 : 1e-12 * c.a);
        EXPECT_NEAR(StatisticOf(c.name, kB), c.b, 1e-11 * c.b);
    }
}

// The sample 1, 4, 5, 6, 9 is symmetric about its mean: the odd Hermite sums
// and the second-power skewness vanish and BM_{3-4} is U4²/n (numpy, as
// above). Two values standardise to -1 and 1, so K2 = B2 = 0 and R_n is the
// form at S1 = 0, S2 = 2 ln 2, S3 = 2 ln ln(1 + e) (numpy, as above).
TEST(MomentConditions, SymmetricSampleAndTwoValues) {
    const std::unique_ptr<Sample> symmetric(NewSample({1, 4, 5, 6, 9}));
    HermiteSums u;
    ASSERT_TRUE(ComputeHermiteSums(symmetric.get(), u));
    EXPECT_NEAR(u.U3, 0, 1e-14);
    EXPECT_NEAR(u.U5, 0, 1e-14);
    SecondPowerMoments m;
    ASSERT_TRUE(ComputeSecondPowerMoments(symmetric.get(), m));
    EXPECT_NEAR(m.B2, 0, 1e-15);
    EXPECT_NEAR(StatisticOf(kBM34, {1, 4, 5, 6, 9}), u.U4 * u.U4 / 5, 1e-15);
    EXPECT_NEAR(StatisticOf(kBM34, {1, 4, 5, 6, 9}), 0.02963576026787666, 1e-15);
    EXPECT_NEAR(StatisticOf(kBM36, {1, 4, 5, 6, 9}), 0.06720555642027484, 1e-15);

    const std::unique_ptr<Sample> two(NewSample({3, 7}));
    ASSERT_TRUE(ComputeSecondPowerMoments(two.get(), m));
    EXPECT_NEAR(m.K2, 0, 1e-15);
    EXPECT_NEAR(m.B2, 0, 1e-15);
    EXPECT_NEAR(StatisticOf(kRn, {3, 7}), 3.4197508244182586, 1e-7);
}

// Z_EPD's radicand changes sign between 3 and 4 records; X_APD's divisors are
// positive from 3 records on (the Part's rounded values; numpy to 1e-12).
TEST(MomentConditions, SmallSampleFactors) {
    EXPECT_NEAR(ZepdRadicand(3), -0.1203, 5e-5);
    EXPECT_NEAR(ZepdRadicand(4), 0.2009, 5e-5);
    EXPECT_NEAR(ZepdRadicand(4), 0.20093677055093573, 1e-12);
    EXPECT_NEAR(XapdSkewnessDivisor(2), 0.45352091052967447 * 0.05, 1e-15);
    EXPECT_LT(XapdSkewnessDivisor(1), 0);
    // The factor 1 - 2.25/n^0.8 is -0.2923 at 2 and 0.0657 at 3.
    EXPECT_NEAR(XapdKurtosisDivisor(2) / XapdKurtosisDivisor(3), -0.2923 / 0.0657, 5e-3);
    EXPECT_NEAR(XapdKurtosisDivisor(2), -1.8038919520518315, 1e-12);
    EXPECT_NEAR(XapdKurtosisDivisor(3), 0.4055, 5e-5);
    EXPECT_NEAR(XapdKurtosisDivisor(3), 0.4054901087713925, 1e-12);
    EXPECT_EQ(StatisticOf(kXapd, {3, 7}), kStatisticNotComputed);
    EXPECT_NE(StatisticOf(kXapd, {1, 2, 4}), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kZepd, {1, 2, 4}), kStatisticNotComputed);
    EXPECT_NE(StatisticOf(kZepd, {1, 2, 4, 8}), kStatisticNotComputed);
}

// A value at the mean adds the limit 0 of z²·ln|z|.
TEST(MomentConditions, ValueAtTheMean) {
    const std::unique_ptr<Sample> sample(NewSample({1, 2, 3, 4, 5}));
    SecondPowerMoments m;
    ASSERT_TRUE(ComputeSecondPowerMoments(sample.get(), m));
    // z = ±√2, ±1/√2, 0: K2 = (2·2·ln√2 + 2·0.5·ln(1/√2))/5.
    EXPECT_NEAR(m.K2, (4 * std::log(std::sqrt(2.0)) + std::log(1 / std::sqrt(2.0))) / 5, 1e-15);
    for (const char* name : {kRn, kXapd, kZepd}) EXPECT_TRUE(std::isfinite(StatisticOf(name, {1, 2, 3, 4, 5}))) << name;
}

TEST(MomentConditions, UnchangedByOrderLocationAndScale) {
    std::vector<double> moved = kB;
    for (double& v : moved) v = -40 + 0.25 * v;
    std::vector<double> reordered = kB;
    std::reverse(reordered.begin(), reordered.end());
    for (const char* name : kAll) {
        const double S = StatisticOf(name, kB);
        EXPECT_NEAR(StatisticOf(name, moved), S, 1e-9 * S) << name;
        EXPECT_NEAR(StatisticOf(name, reordered), S, 1e-12 * S) << name;
    }
}

}  // namespace
