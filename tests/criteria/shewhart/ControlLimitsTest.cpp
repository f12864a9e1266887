// The limits of the Shewhart charts by the normal law, by a simulated law
// and by the data's own factors, and the cutting of a sample into the
// charts' subgroups, against R 4.2.2.
//
// The packages that carry the published factor tables and the standard
// charts (qcc, SixSigma) are not installed on this machine, so the
// standard-method references are the textbook formulas computed in R:
// c4 = sqrt(2/(n-1)) gamma(n/2)/gamma((n-1)/2); d2 = integrate() of
// 1 - pnorm(x)^n - (1 - pnorm(x))^n over [-12, 12]; d3 from E[W^2] =
// integrate() of 2w (1 - F(w)), the range's law F(w) = n integrate() of
// dnorm(x) (pnorm(x + w) - pnorm(x))^(n-1) (rel.tol 1e-13; R's ptukey(w, n,
// Inf) is the same law but only to about 2e-8); the factors
// A2 = 3/(d2 sqrt(n)), A3 = 3/(c4 sqrt(n)), B3,4 = 1 -+ 3 sqrt(1-c4^2)/c4,
// D3,4 = 1 -+ 3 d3/d2, rounded to three decimals.

#include "criteria/shewhart/ControlLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "criteria/shewhart/CardAverage.h"
#include "criteria/shewhart/CardExtremes.h"
#include "criteria/shewhart/CardIndivid.h"
#include "criteria/shewhart/CardMedian.h"
#include "criteria/shewhart/CardMovingAverage.h"
#include "criteria/shewhart/CardMovingMedian.h"
#include "criteria/shewhart/CardRange.h"
#include "criteria/shewhart/CardStanDeviations.h"
#include "criteria/shewhart/ChartSubgroups.h"
#include "samples/Sample.h"

using namespace shewhart;

namespace {

// R: for (n in 2:25) c(c4(n), d2, d3, A2, A3, B3, B4, D3, D4), as above.
struct FactorRow {
    int n;
    double c4, d2, d3, A2, A3, B3, B4, D3, D4;
};
const FactorRow kFactors[] = {
    {2, 0.7978845608, 1.128379167096, 0.852502466427, 1.880, 2.659, 0.000, 3.267, 0.000, 3.267},
    {3, 0.8862269255, 1.692568750643, 0.888368004045, 1.023, 1.954, 0.000, 2.568, 0.000, 2.575},
    {4, 0.9213177319, 2.058750746008, 0.879808202825, 0.729, 1.628, 0.000, 2.266, 0.000, 2.282},
    {5, 0.9399856030, 2.325928947281, 0.864081941100, 0.577, 1.427, 0.000, 2.089, 0.000, 2.114},
    {6, 0.9515328619, 2.534412721223, 0.848039686117, 0.483, 1.287, 0.030, 1.970, 0.000, 2.004},
    {7, 0.9593687887, 2.704356751214, 0.833205335622, 0.419, 1.182, 0.118, 1.882, 0.076, 1.924},
    {8, 0.9650304561, 2.847200612091, 0.819831489792, 0.373, 1.099, 0.185, 1.815, 0.136, 1.864},
    {9, 0.9693106997, 2.970026324418, 0.807834274553, 0.337, 1.032, 0.239, 1.761, 0.184, 1.816},
    {10, 0.9726592741, 3.077505461670, 0.797050673519, 0.308, 0.975, 0.284, 1.716, 0.223, 1.777},
    {11, 0.9753500771, 3.172872703816, 0.787314620550, 0.285, 0.927, 0.321, 1.679, 0.256, 1.744},
    {12, 0.9775593519, 3.258455279744, 0.778478341203, 0.266, 0.886, 0.354, 1.646, 0.283, 1.717},
    {13, 0.9794056043, 3.335980354098, 0.770416202064, 0.249, 0.850, 0.382, 1.618, 0.307, 1.693},
    {14, 0.9809714368, 3.406763108200, 0.763023095625, 0.235, 0.817, 0.406, 1.594, 0.328, 1.672},
    {15, 0.9823161772, 3.471826889882, 0.756211429728, 0.223, 0.789, 0.428, 1.572, 0.347, 1.653},
    {16, 0.9834835316, 3.531982786110, 0.749908089410, 0.212, 0.763, 0.448, 1.552, 0.363, 1.637},
    {17, 0.9845064055, 3.587883961765, 0.744051783961, 0.203, 0.739, 0.466, 1.534, 0.378, 1.622},
    {18, 0.9854100438, 3.640063757937, 0.738590853378, 0.194, 0.718, 0.482, 1.518, 0.391, 1.609},
    {19, 0.9862141369, 3.688963023208, 0.733481495519, 0.187, 0.698, 0.497, 1.503, 0.404, 1.596},
    {20, 0.9869342675, 3.734950119597, 0.728686345707, 0.180, 0.680, 0.510, 1.490, 0.415, 1.585},
    {21, 0.9875829288, 3.778335829843, 0.724173340717, 0.173, 0.663, 0.523, 1.477, 0.425, 1.575},
    {22, 0.9881702533, 3.819384643363, 0.719914808434, 0.167, 0.647, 0.534, 1.466, 0.435, 1.565},
    {23, 0.9887045452, 3.858323423285, 0.715886735492, 0.162, 0.633, 0.545, 1.455, 0.443, 1.557},
    {24, 0.9891926750, 3.895348148451, 0.712068175148, 0.157, 0.619, 0.555, 1.445, 0.452, 1.548},
    {25, 0.9896403756, 3.930629219507, 0.708440765889, 0.153, 0.606, 0.565, 1.435, 0.459, 1.541},
};

TEST(ControlLimitsTest, FactorsForTwoToTwentyFiveAndNoneBeyond) {
    for (const FactorRow& row : kFactors) {
        SCOPED_TRACE(row.n);
        EXPECT_NEAR(C4(row.n), row.c4, 1e-10);
        const RangeMoments range = NormalRangeMoments(row.n);
        EXPECT_NEAR(range.d2, row.d2, 1e-8);
        EXPECT_NEAR(range.d3, row.d3, 1e-8);
        ShewhartFactors f{};
        ASSERT_TRUE(FactorsFor(row.n, f));
        // Exactly the three-decimal values: compared to half a unit of the last.
        EXPECT_NEAR(f.A2, row.A2, 1e-9);
        EXPECT_NEAR(f.A3, row.A3, 1e-9);
        EXPECT_NEAR(f.B3, row.B3, 1e-9);
        EXPECT_NEAR(f.B4, row.B4, 1e-9);
        EXPECT_NEAR(f.D3, row.D3, 1e-9);
        EXPECT_NEAR(f.D4, row.D4, 1e-9);
    }
    ShewhartFactors f{};
    EXPECT_FALSE(FactorsFor(1, f));
    EXPECT_FALSE(FactorsFor(26, f));
}

// R: F(2) for n = 5 and uniroot(F(w) - p) for n = 4 with F as in the header
// (tol 1e-14), the law of the normal range.
TEST(ControlLimitsTest, LawOfTheNormalRange) {
    EXPECT_NEAR(NormalRangeCdf(2, 5), 0.381550519449008, 1e-9);
    EXPECT_NEAR(NormalRangeQuantile(0.99, 4), 4.40280086144869, 1e-8);
    EXPECT_NEAR(NormalRangeQuantile(0.005, 4), 0.342702218151255, 1e-8);
    EXPECT_EQ(NormalRangeCdf(0, 5), 0);
}

struct NormalRow {
    const char* what;
    ChartKind kind;
    double mean, sigma;
    int n;
    ControlLimits expected;  // centre, upper control, upper warning, lower control, lower warning
};

// R: z = qnorm(0.995) = 2.5758293035489, qnorm(0.975) = 1.95996398454005;
// sqrt(qchisq(c(0.99, 0.95), 19)/19); the range quantiles at 0.99, 0.95, 0.005,
// 0.025 for n = 4 as in LawOfTheNormalRange;
// qnorm((1 - c(0.01, 0.05)/2)^(1/5)). p_c = 0.01, p_w = 0.05 throughout.
const double zc = 2.5758293035489, zw = 1.95996398454005;
const NormalRow kNormal[] = {
    {"means", ChartKind::Mean, 0, 1, 4, {0, 1.28791465177445, 0.979981992270027, -1.28791465177445, -0.979981992270027}},
    {"means shifted and scaled", ChartKind::Mean, 10, 2, 4, {10, 10 + zc, 10 + zw, 10 - zc, 10 - zw}},
    {"moving means", ChartKind::MovingMean, 0, 1, 4, {0, zc / 2, zw / 2, -zc / 2, -zw / 2}},
    {"medians: b(5) = 1.198", ChartKind::Median, 0, 1, 5,
     {0, 1.198 * zc / std::sqrt(5.0), 1.198 * zw / std::sqrt(5.0), -1.198 * zc / std::sqrt(5.0),
      -1.198 * zw / std::sqrt(5.0)}},
    {"moving medians of one value", ChartKind::MovingMedian, 1, 1, 1, {1, 1 + zc, 1 + zw, 1 - zc, 1 - zw}},
    {"individual values are not divided by sqrt(n)", ChartKind::Individual, 0, 1, 4, {0, zc, zw, -zc, -zw}},
    {"standard deviations", ChartKind::StandardDeviation, 0, 1, 20,
     {1, 1.3801386110645, 1.25956398482813, 2 - 1.3801386110645, 2 - 1.25956398482813}},
    {"ranges", ChartKind::Range, 0, 1, 4,
     {2.058750746008, 4.40280086144869, 3.63315957490263, 0.342702218151255, 0.594642789043132}},
    {"ranges scaled", ChartKind::Range, 5, 2, 4,
     {2 * 2.05875074600808, 2 * 4.40280086144869, 2 * 3.63315957490263, 2 * 0.342702218151255,
      2 * 0.594642789043132}},
    {"extreme values", ChartKind::Extremes, 0, 1, 5,
     {0, 3.08963708097437, 2.57233440514773, -3.08963708097437, -2.57233440514773}},
};

TEST(ControlLimitsTest, NormalLawLimits) {
    for (const NormalRow& row : kNormal) {
        SCOPED_TRACE(row.what);
        ControlLimits l;
        ASSERT_TRUE(NormalLimits(row.kind, row.mean, row.sigma, row.n, 0.01, 0.05, l));
        EXPECT_NEAR(l.centre, row.expected.centre, 1e-8);
        EXPECT_NEAR(l.upperControl, row.expected.upperControl, 1e-8);
        EXPECT_NEAR(l.upperWarning, row.expected.upperWarning, 1e-8);
        EXPECT_NEAR(l.lowerControl, row.expected.lowerControl, 1e-8);
        EXPECT_NEAR(l.lowerWarning, row.expected.lowerWarning, 1e-8);
    }
}

TEST(ControlLimitsTest, NormalLawHasNoLimitsWithoutAFactorOrASpread) {
    const struct {
        ChartKind kind;
        int n;
    } refused[] = {{ChartKind::Median, 21}, {ChartKind::MovingMedian, 0}, {ChartKind::StandardDeviation, 1},
                   {ChartKind::Range, 1}, {ChartKind::Mean, 0}};
    for (const auto& row : refused) {
        ControlLimits l{7, 7, 7, 7, 7};
        EXPECT_FALSE(NormalLimits(row.kind, 0, 1, row.n, 0.01, 0.05, l)) << row.n;
        EXPECT_EQ(l.centre, 7);
    }
    EXPECT_EQ(MedianFactor(20), 1.212);
    EXPECT_EQ(MedianFactor(21), 0);
}

// R, as in the header: x̿, s̄, R̄ over floor(N/n) blocks, x̿ ± A3 s̄, B3 s̄ .. B4 s̄, D3 R̄ .. D4 R̄.
TEST(ControlLimitsTest, StandardMethodFromTheBlocks) {
    const struct {
        std::vector<double> x;
        int n;
        double means, ranges, deviations;
        ControlLimits mean, deviation, range;  // centre, upper, -, lower, -
    } fixtures[] = {
        {{10.2, 9.8, 10.5, 10.1, 9.6, 10.4, 10.0, 9.9, 10.7, 10.3, 9.5, 10.6, 55, -40},
         4,
         10.1333333333333,
         0.9,
         0.387661519008051,
         {10.1333333333333, 10.7644462862784, 0, 9.50222038038823, 0},
         {0.387661519008051, 0.878441002072244, 0, 0, 0},
         {0.9, 2.0538, 0, 0, 0}},
        {{5.1, 4.8, 5.6, 5.0, 4.7, 5.3, 5.2, 4.9, 5.5, 4.6, 5.4, 5.0, 5.8, 4.4, 100},
         7,
         5.09285714285714,
         1.15,
         0.405122244388792,
         {5.09285714285714, 5.57171163572469, 0, 4.61400264998959, 0},
         {0.405122244388792, 0.762440063939706, 0, 0.0478044248378774, 0},
         {1.15, 2.2126, 0, 0.0874, 0}},
    };
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.n);
        const BlockSummary blocks = SummariseBlocks(f.x, f.n);
        EXPECT_EQ(blocks.blocks, static_cast<int>(f.x.size()) / f.n);
        EXPECT_NEAR(blocks.meanOfMeans, f.means, 1e-12);
        EXPECT_NEAR(blocks.meanRange, f.ranges, 1e-12);
        EXPECT_NEAR(blocks.meanDeviation, f.deviations, 1e-12);
        ShewhartFactors factors{};
        ASSERT_TRUE(FactorsFor(f.n, factors));
        const std::pair<ChartKind, ControlLimits> charts[] = {{ChartKind::Mean, f.mean},
                                                              {ChartKind::MovingMean, f.mean},
                                                              {ChartKind::StandardDeviation, f.deviation},
                                                              {ChartKind::Range, f.range}};
        for (const auto& [kind, expected] : charts) {
            ControlLimits l;
            ASSERT_TRUE(StandardLimits(kind, blocks, factors, l));
            EXPECT_NEAR(l.centre, expected.centre, 1e-12);
            EXPECT_NEAR(l.upperControl, expected.upperControl, 1e-12);
            EXPECT_NEAR(l.lowerControl, expected.lowerControl, 1e-12);
            // The warning lines lie on the centre.
            EXPECT_EQ(l.upperWarning, l.centre);
            EXPECT_EQ(l.lowerWarning, l.centre);
        }
        for (ChartKind none : {ChartKind::Median, ChartKind::MovingMedian, ChartKind::Extremes, ChartKind::Individual}) {
            ControlLimits l;
            EXPECT_FALSE(StandardLimits(none, blocks, factors, l));
        }
    }
}

// The simulated statistics 1 .. 200 stored in descending order, then sorted.
// R: mean(1:200) = 100.5; quantile(1:200, c(.005, .025, .95, .975, .99, .995),
// type = 2) = 1.5 5.5 190.5 195.5 198.5 199.5.
TEST(ControlLimitsTest, SimulatedLimitsAreQuantilesOneSidedForSpreads) {
    std::unique_ptr<Sample> s(CreateExactSample(200, "S"));
    for (int i = 0; i < 200; ++i) {
        s->xa(i, 200.0 - i);
        s->xb(i, 200.0 - i);
    }
    s->Sort();
    const ControlLimits two = SimulatedLimits(ChartKind::Mean, *s, 0.01, 0.05);
    EXPECT_DOUBLE_EQ(two.centre, 100.5);
    EXPECT_DOUBLE_EQ(two.upperControl, 199.5);
    EXPECT_DOUBLE_EQ(two.upperWarning, 195.5);
    EXPECT_DOUBLE_EQ(two.lowerControl, 1.5);
    EXPECT_DOUBLE_EQ(two.lowerWarning, 5.5);
    for (ChartKind kind : {ChartKind::StandardDeviation, ChartKind::Range}) {
        const ControlLimits one = SimulatedLimits(kind, *s, 0.01, 0.05);
        EXPECT_DOUBLE_EQ(one.upperControl, 198.5);
        EXPECT_DOUBLE_EQ(one.upperWarning, 190.5);
        EXPECT_DOUBLE_EQ(one.lowerControl, 1.5);
        EXPECT_DOUBLE_EQ(one.lowerWarning, 5.5);
    }
}

// x = 3 1 4 1 5 9 2 6 5 3, n = 3. R: blocks B = matrix(x[1:9], nrow = 3):
// colMeans, medians, sd, ranges; moving windows embed(x, 3): rowMeans, medians.
TEST(ControlLimitsTest, ChartValuesPerSubgroup) {
    const std::vector<double> x = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    const struct {
        ChartKind kind;
        std::unique_ptr<CriterionBase> criterion;
        std::vector<double> expected;
    } charts[] = {
        {ChartKind::Mean, std::make_unique<Criterion_CardAverage>(), {2.66666666666667, 5, 4.33333333333333}},
        {ChartKind::Median, std::make_unique<Criterion_CardMedian>(), {3, 5, 5}},
        {ChartKind::StandardDeviation, std::make_unique<Criterion_CardStanDeviations>(),
         {1.52752523165195, 4, 2.08166599946613}},
        {ChartKind::Range, std::make_unique<Criterion_CardRange>(), {3, 8, 4}},
        {ChartKind::MovingMean, std::make_unique<Criterion_CardMovingAverage>(),
         {2.66666666666667, 2, 3.33333333333333, 5, 5.33333333333333, 5.66666666666667, 4.33333333333333,
          4.66666666666667}},
        {ChartKind::MovingMedian, std::make_unique<Criterion_CardMovingMedian>(), {3, 1, 4, 5, 5, 6, 5, 5}},
        {ChartKind::Individual, std::make_unique<Criterion_CardIndivid>(), x},
    };
    for (const auto& chart : charts) {
        SCOPED_TRACE(static_cast<int>(chart.kind));
        const std::vector<double> values = ChartValues(chart.kind, *chart.criterion, x, 3);
        ASSERT_EQ(values.size(), chart.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], chart.expected[i], 1e-13) << i;
    }
    // Extreme values keep their blocks; fewer values than n give no subgroup.
    const auto blocks = CutSubgroups(ChartKind::Extremes, x, 3);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[2], (std::vector<double>{2, 6, 5}));
    Criterion_CardAverage mean;
    EXPECT_TRUE(ChartValues(ChartKind::Mean, mean, {1, 2}, 3).empty());
    EXPECT_TRUE(ChartValues(ChartKind::MovingMean, mean, {1, 2}, 3).empty());
}

}  // namespace
