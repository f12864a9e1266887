// L-estimates of shift and scale from seven sample quantiles.

#include "distributions/D1Exponential.h"
#include "distributions/DReflection.h"
#include "samples/LEstimates.h"
#include "tests/samples/EstimationTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace esttest;
using sampletest::ExactRecords;
using sampletest::Rec;

namespace {

// c + s X for a standard law X, with the shift (kind 1) first and the scale
// (kind 2) second, whatever the support: the kinds the L-estimates look for.
class ShiftScaleLaw : public Distribution {
public:
    ShiftScaleLaw(Distribution* inner, double c, double s, int shiftFlag, int scaleFlag)
        : inner_(inner), values_{c, s}, flags_{shiftFlag, scaleFlag} {}
    int GetParameterCount() const override { return 2; }
    double GetParameter(int i) const override { return values_[i]; }
    void SetParameter(int i, double v) override { values_[i] = v; }
    int GetEstimated(int i) const override { return flags_[i]; }
    void SetEstimated(int i, int f) override { flags_[i] = f; }
    int GetParameterKind(int i) const override { return i == 0 ? kShiftKind : kScaleKind; }
    int ParameterValid(int i) const override { return i == 0 || values_[1] > 0; }
    int GetDomainKind() const override { return inner_->GetDomainKind(); }
    double GetLowerBound() const override { return Moved(inner_->GetLowerBound()); }
    double GetUpperBound() const override { return Moved(inner_->GetUpperBound()); }
    double Cdf(double x) const override { return inner_->CheckedCdf((x - values_[0]) / values_[1]); }
    double Density(double x) const override { return inner_->CheckedDensity((x - values_[0]) / values_[1]) / values_[1]; }

private:
    double Moved(double b) const { return std::fabs(b) >= 1e100 ? b : values_[0] + values_[1] * b; }
    std::unique_ptr<Distribution> inner_;
    double values_[2];
    int flags_[2];
};

// Standard quantiles at i/8, i = 1..7.
// scipy: norm.ppf(np.arange(1, 8) / 8)
const double kNormalQ[7] = {-1.1503493803760079, -0.6744897501960817, -0.31863936396437514, 0.0,
                            0.31863936396437514, 0.6744897501960817, 1.1503493803760079};
// scipy: expon.ppf(np.arange(1, 8) / 8)
const double kExponentialQ[7] = {0.13353139262452263, 0.2876820724517809, 0.4700036292457356, 0.6931471805599453,
                                 0.9808292530117262, 1.3862943611198906, 2.0794415416798357};

// Records whose seven sample quantiles are c + s q_i: weights 3, 2, ..., 2
// put the running share strictly between the levels, and a last record
// (weight 1, at c + s top) above them all.
std::vector<Observation> QuantileRecords(const double* q, double c, double s, double top) {
    std::vector<Observation> r;
    for (int i = 0; i < 7; ++i) r.push_back(Rec(c + s * q[i], c + s * q[i], i == 0 ? 3 : 2));
    r.push_back(Rec(c + s * top, c + s * top, 1));
    return r;
}

TEST(LEstimates, NeitherParameterEstimatedLeavesTheLawAsItWas) {
    auto sample = MakeSample(ExactRecords({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
    auto law = Normal(3, 2, 0);
    EXPECT_EQ(LEstimates(7, *sample, *law), law.get());
    EXPECT_EQ(law->GetParameter(kShift), 3);
    EXPECT_EQ(law->GetParameter(kScale), 2);
}

// The estimator is exact when the sample quantiles are the law's own: every
// combination of estimated parameters gives back c and s.
TEST(LEstimates, SampleQuantilesOfTheLawItselfGiveItsShiftAndScaleExactly) {
    const struct {
        const char* law;
        const double* q;
        double c, s;
    } laws[] = {{"normal", kNormalQ, 10, 3}, {"exponential", kExponentialQ, 2, 0.5}};
    const struct {
        int shiftFlag, scaleFlag;
    } flags[] = {{1, 1}, {1, 0}, {0, 1}};
    for (const auto& l : laws) {
        auto sample = MakeSample(QuantileRecords(l.q, l.c, l.s, 5), 0);
        for (const auto& f : flags) {
            SCOPED_TRACE(testing::Message() << l.law << " " << f.shiftFlag << f.scaleFlag);
            // Start values: the true ones where fixed, others where estimated.
            const double c0 = f.shiftFlag ? -7 : l.c;
            const double s0 = f.scaleFlag ? 40 : l.s;
            std::unique_ptr<Distribution> law;
            if (l.q == kNormalQ)
                law = std::make_unique<ShiftScaleLaw>(new D9(), c0, s0, f.shiftFlag, f.scaleFlag);
            else
                law = std::make_unique<ShiftScaleLaw>(new D1(), c0, s0, f.shiftFlag, f.scaleFlag);
            ASSERT_EQ(LEstimates(7, *sample, *law), law.get());
            EXPECT_NEAR(law->GetParameter(0), l.c, 1e-7);
            EXPECT_NEAR(law->GetParameter(1), l.s, 1e-7);
        }
    }
}

TEST(LEstimates, SymmetricLawOnOneToFifteenGivesTheMiddle) {
    // Quantiles 2, 4, ..., 14; the standard normal is symmetric, so the shift is their middle.
    std::vector<double> values;
    for (int i = 1; i <= 15; ++i) values.push_back(i);
    auto sample = MakeSample(ExactRecords(values), 0);
    auto law = Normal(0, 1);
    LEstimates(7, *sample, *law);
    EXPECT_NEAR(law->GetParameter(kShift), 8, 1e-9);
    EXPECT_GT(law->GetParameter(kScale), 0);
}

TEST(LEstimates, IntervalRecordsUseTheMeanOfTheLeftAndRightQuantiles) {
    // Left quantiles 2, 4, ..., 14 and right ones 4, 6, ..., 16.
    std::vector<Observation> records;
    for (int i = 1; i <= 15; ++i) records.push_back(Rec(i, i + 2));
    auto sample = MakeSample(records, 10);
    auto law = Normal(0, 1);
    LEstimates(7, *sample, *law);
    EXPECT_NEAR(law->GetParameter(kShift), 9, 1e-9);
}

TEST(LEstimates, AHeavyRecordGivesEveryLevelItsWeightPasses) {
    // Weights 1, 10, 1: the record at 5 passes all seven levels, so every
    // quantile is 5 and the scale 0 up to rounding (1.1 when not positive).
    auto sample = MakeSample(ExactRecords({1, 5, 9}, {1, 10, 1}), 3);
    auto law = Normal(0, 1);
    LEstimates(7, *sample, *law);
    EXPECT_NEAR(law->GetParameter(kShift), 5, 1e-9);
    const double scale = law->GetParameter(kScale);
    EXPECT_TRUE(scale == 1.1 || std::fabs(scale) < 1e-12) << scale;
}

TEST(LEstimates, ShiftsBeyondTheSupportAndScalesOutOfRangeAreReplaced) {
    // The exponential records with a far low record of weight 1 in front (the
    // first record keeps 2): the quantiles, and so the estimates 2 and 0.5,
    // stay, but the shift exceeds the sample's minimum -3.
    std::vector<Observation> low = QuantileRecords(kExponentialQ, 2, 0.5, 5);
    low[0].weight = 2;
    low.push_back(Rec(-3, -3, 1));
    // The mirror image for the reflected law on the negative half-line, shift
    // -2, with a far high record: min -2 - 0.5 * 2.0794415416798357, max 3.
    double reflectedQ[7];
    for (int i = 0; i < 7; ++i) reflectedQ[i] = -kExponentialQ[6 - i];
    const std::vector<Observation> high = QuantileRecords(reflectedQ, -2, 0.5, 10);
    const double highMin = -2 - 0.5 * kExponentialQ[6];
    const struct {
        const char* what;
        std::vector<Observation> records;
        Distribution* law;
        double shift, scale;
    } cases[] = {
        {"above the minimum, positive half-line", low, new ShiftScaleLaw(new D1(), 0, 1, 1, 1), -3 - 0.001 * (4.5 + 3),
         0.5},
        {"below the maximum, negative half-line", high, new ShiftScaleLaw(new DReflection(new D1()), 0, 1, 1, 1),
         3 + 0.001 * (3 - highMin), 0.5},
        // With the shift fixed at 10, the exponential records of shift 0 and
        // scale 1 give the scale 1 - 10 K2/K3 < 0.
        {"negative scale", QuantileRecords(kExponentialQ, 0, 1, 5), new ShiftScaleLaw(new D1(), 10, 1, 0, 1), 10, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Distribution> law(c.law);
        auto sample = MakeSample(c.records, 0);
        LEstimates(7, *sample, *law);
        EXPECT_NEAR(law->GetParameter(0), c.shift, 1e-7);
        EXPECT_NEAR(law->GetParameter(1), c.scale, 1e-7);
    }
}

TEST(LEstimates, OneQuantileGivesTheShiftAndKeepsTheScale) {
    auto sample = MakeSample(ExactRecords({4.5}), 0);
    auto law = Normal(0, 2);
    EXPECT_EQ(LEstimates(1, *sample, *law), law.get());
    EXPECT_NEAR(law->GetParameter(kShift), 4.5, 1e-9);
    EXPECT_EQ(law->GetParameter(kScale), 2);
}

}  // namespace
