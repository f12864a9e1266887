// Rows of percentage points made from simulated statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/NormalQuantile.h"
#include "tests/criteria/FakeCriteria.h"
#include "tools/tables/TableRows.h"

using namespace tables;

namespace {

// A "simulation" of the standard normal law without noise: its quantiles
// at (i + 1/2) / n.
std::vector<double> NormalGrid(int n, bool absolute) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(NormalQuantile((i + 0.5) / n));
    if (absolute) {
        for (double& x : v) x = std::fabs(x);
        std::sort(v.begin(), v.end());
    }
    return v;
}

TEST(TableRows, RowsDecideAsTheirLaw) {
    // A row made in each layout and read back by the decision gives the
    // p-value of the standard normal law's own tail at the first point not
    // passed: the layouts agree with the reading.
    struct Case {
        int kind;
        double s;
        double p;
        std::size_t rejected;
    } cases[] = {
        {kRightTail, 1.88, 0.025, 5},   // past 0.5 ... 0.05, not 0.025
        {kRightTail, -3.0, 0.5, 0},
        {kRightTail, 3.5, 0.0, 9},      // past every point: p stays 0
        {kLeftTail, -1.88, 0.025, 5},
        {kLeftTail, 0.1, 0.5, 0},
        {kAbsoluteTail, -1.88, 0.05, 4},
        {kAbsoluteTail, 2.4, 0.01, 6},
        {kTwoTails, 2.1, 0.025, 5},
        {kTwoTails, -2.1, 0.025, 5},
        {kTwoTails, 0.3, 0.5, 0},
    };
    for (const Case& c : cases) {
        const std::vector<double> sorted = NormalGrid(200000, c.kind == kAbsoluteTail);
        const svector levels = RowLevels(c.kind);
        const svector points = RowPoints(c.kind, sorted);
        ASSERT_EQ(points.size(), levels.size());
        EXPECT_EQ(levels.size(), c.kind == kTwoTails ? 18u : 9u);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_LT(levels[i - 1], levels[i]) << c.kind;
            EXPECT_LE(points[i - 1], points[i]) << c.kind;
        }
        // The 5% points sit where the levels say 5% (2.5% and 97.5% for two tails).
        for (std::size_t i : FivePercentIndexes(c.kind)) {
            const double level = levels[i];
            EXPECT_TRUE(level == 0.05 || level == 0.95 || level == 0.975 || level == 0.025) << c.kind << " " << level;
        }
        crittest::FakeCriterion criterion("Criterion_Fake", c.kind);
        const std::unique_ptr<TestingResult> r(criterion.MakeResult(c.s, points, levels));
        EXPECT_NEAR(r->pValue, c.p, 1e-12) << c.kind << " " << c.s;
        EXPECT_EQ(r->rejectionLevels.size(), c.rejected) << c.kind << " " << c.s;
    }
    // The 5% points themselves: 1.64485 and, for the two tails, +-1.95996.
    const svector right = RowPoints(kRightTail, NormalGrid(200000, false));
    EXPECT_NEAR(right[4], 1.64485, 2e-5);
    const svector two = RowPoints(kTwoTails, NormalGrid(200000, false));
    EXPECT_NEAR(two[4], -1.95996, 1e-4);
    EXPECT_NEAR(two[9 + 4], 1.95996, 1e-4);
}

TEST(TableRows, QuantileAndItsError) {
    const std::vector<double> v = {1, 2, 3, 4, 5};
    EXPECT_EQ(Quantile(v, 0), 1);
    EXPECT_EQ(Quantile(v, 1), 5);
    EXPECT_DOUBLE_EQ(Quantile(v, 0.3), 2.2);
    EXPECT_EQ(Quantile({}, 0.5), 0);
    // The half-width of the order-statistic interval follows the asymptotic
    // 1.96 sqrt(q (1 - q) / N) / f(x_q), relative to x_q = 1.64485.
    const int n = 100000;
    const double f = std::exp(-1.64485 * 1.64485 / 2) / std::sqrt(2 * M_PI);
    const double expected = 1.959964 * std::sqrt(0.95 * 0.05 / n) / f / 1.64485;
    EXPECT_NEAR(RelativeError(NormalGrid(n, false), 0.95), expected, 0.03 * expected);
    EXPECT_NEAR(FivePercentError(kLeftTail, NormalGrid(n, false)), expected, 0.03 * expected);
    // One value repeated: no error at all. A quantile at 0 is measured
    // against a hundredth of the spread of the middle half (1.349 here):
    // 1.96 sqrt(0.25 / N) / f(0) / 0.01349 = 0.576.
    EXPECT_EQ(RelativeError(std::vector<double>(1000, 2.0), 0.95), 0);
    EXPECT_NEAR(RelativeError(NormalGrid(n, false), 0.5), 0.576, 0.03);
}

TEST(TableRows, PointsAndSeeds) {
    EXPECT_EQ(RoundPoint(0.84496612345), 0.844966);
    EXPECT_EQ(RoundPoint(-1234567.8), -1234570.0);
    EXPECT_EQ(RoundPoint(0.0), 0.0);
    // Seeds are part of the shipped files' content: they must never change.
    EXPECT_EQ(RowSeed("Criterion_NormalityShapiroWilk", {10}), 440262111u);
    EXPECT_EQ(RowSeed("Criterion_NormalityShapiroWilk", {20}), 674655908u);
    EXPECT_NE(RowSeed("Criterion_NormalityShapiroWilk", {1, 0}), RowSeed("Criterion_NormalityShapiroWilk", {10}));
    EXPECT_LT(RowSeed("x", {3, 4, 5}), 0x80000000u);
}

}  // namespace
