// Grouped Fisher information, the grouping criteria and the search for the
// asymptotically optimal grouping boundaries.

#include "distributions/D9Normal.h"
#include "distributions/OptimalGrouping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// N(m, s) with exact derivatives of its distribution function by m and s.
// It keeps the arguments of its Cdf calls so that a test can see every point
// the search evaluated.
class GroupedNormal : public Distribution {
public:
    GroupedNormal(int shiftFlag, int scaleFlag) : flags_{shiftFlag, scaleFlag} { SetCode("GN"); }
    int GetParameterCount() const override { return 2; }
    double GetParameter(int i) const override { return i == 0 ? 0.0 : 1.0; }
    int GetEstimated(int i) const override { return flags_[i == 0 ? 0 : 1]; }
    double Cdf(double x) const override
    {
        seen.push_back(x);
        return 0.5 * std::erfc(-x / std::sqrt(2.0));
    }
    double CdfDerivative(int i, double x) const override
    {
        const double f = std::exp(-x * x / 2) / std::sqrt(2 * kPi);
        return i == 0 ? -f : -x * f;
    }
    mutable std::vector<double> seen;

private:
    int flags_[2];
};

// The exponential law with scale s = 1, its only parameter.
class ExponentialScale : public Distribution {
public:
    int GetParameterCount() const override { return 1; }
    int GetEstimated(int) const override { return 1; }
    double Cdf(double x) const override { return x > 0 ? -std::expm1(-x) : 0; }
    double CdfDerivative(int, double x) const override { return x > 0 ? -x * std::exp(-x) : 0; }
};

// Restores the iteration limit whatever a test sets.
class LimitGuard {
public:
    LimitGuard() : saved_(GroupingIterationLimit()) {}
    ~LimitGuard() { SetGroupingIterationLimit(saved_); }

private:
    int saved_;
};

TEST(GroupedInformation, OneBoundaryAtTheMeanGivesTwoOverPi)
{
    const GroupedNormal law(1, 0);
    const double x[] = {0.0};
    EXPECT_NEAR(GroupedInformationElement(law, 0, 0, x, 1), 2 / kPi, 1e-15);
}

TEST(GroupedInformation, CriteriaOverTwoBoundaries)
{
    // /usr/bin/python3, scipy.stats.norm: sum over the groups of the outer
    // product of (dP/dm, dP/ds) divided by P, boundaries -1 and 0.5; then
    // numpy.linalg.det and numpy.trace.
    const double x[] = {-1.0, 0.5};
    const GroupedNormal shiftOnly(1, 0);
    EXPECT_NEAR(GroupedInformationElement(shiftOnly, 0, 0, x, 2), 0.7935209876144039, 1e-14);
    EXPECT_NEAR(GroupedInformationElement(shiftOnly, 0, 1, x, 2), -0.08179857952242928, 1e-14);
    EXPECT_NEAR(GroupedInformationElement(shiftOnly, 1, 1, x, 2), 0.7974078825013684, 1e-14);
    EXPECT_NEAR(GroupingOptimalityCriterion(shiftOnly, x, 2, kGroupingDeterminant), 0.6260688828421093, 1e-14);
    EXPECT_NEAR(GroupingOptimalityCriterion(shiftOnly, x, 2, kGroupingTrace), 1.5909288701157722, 1e-14);
    EXPECT_NEAR(GroupingOptimalityCriterion(shiftOnly, x, 2, kGroupingDeterminantEstimated), 0.7935209876144039,
                1e-14);
    const GroupedNormal scaleOnly(0, 1);
    EXPECT_NEAR(GroupingOptimalityCriterion(scaleOnly, x, 2, kGroupingDeterminantEstimated), 0.7974078825013684,
                1e-14);
    EXPECT_EQ(GroupingOptimalityCriterion(shiftOnly, x, 2, 13), 0.0);
}

TEST(GroupedInformation, GroupsOfProbabilityZeroAreSkipped)
{
    // The exponential law has no mass below 1: the first two groups add
    // nothing and divide by nothing.
    const ExponentialScale law;
    const double withEmpty[] = {-1.0, 0.0, 1.0};
    const double plain[] = {1.0};
    const double value = GroupedInformationElement(law, 0, 0, withEmpty, 3);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_DOUBLE_EQ(value, GroupedInformationElement(law, 0, 0, plain, 1));
}

TEST(GroupedInformation, FillQuantilesAtPlottingPositions)
{
    const D9 law;
    double median[1];
    law.FillQuantiles(median, 1);
    EXPECT_NEAR(median[0], 0.0, 1e-9);
    // scipy.stats.norm.ppf(0.75) = 0.6744897501960817
    double quartiles[3];
    law.FillQuantiles(quartiles, 3);
    EXPECT_NEAR(quartiles[0], -0.6744897501960817, 1e-9);
    EXPECT_NEAR(quartiles[1], 0.0, 1e-9);
    EXPECT_NEAR(quartiles[2], 0.6744897501960817, 1e-9);
}

// From equiprobable boundaries the search reaches the tabulated optimal
// groupings of the normal and exponential laws (tables of D9 and D1).
TEST(AsymptoticallyOptimalGrouping, ReachesTheTabulatedBoundaries)
{
    struct Case {
        const char* name;
        int shiftFlag;
        int scaleFlag;
        int code;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"shift, k = 3", 1, 0, kGroupingDeterminantEstimated, {-0.9816, 0.0, 0.9816}},
        {"shift, k = 4", 1, 0, kGroupingDeterminantEstimated, {-1.2444, -0.3823, 0.3823, 1.2444}},
        {"scale, k = 2", 0, 1, kGroupingDeterminantEstimated, {-1.4821, 1.4821}},
        {"both, k = 4", 1, 1, kGroupingDeterminant, {-1.6961, -0.6894, 0.6894, 1.6961}},
        {"both, k = 5", 1, 1, kGroupingDeterminant, {-1.8817, -0.997, 0.0, 0.997, 1.8817}},
    };
    for (const Case& c : cases) {
        const GroupedNormal law(c.shiftFlag, c.scaleFlag);
        const int k = static_cast<int>(c.expected.size());
        std::vector<double> x(k);
        D9().FillQuantiles(x.data(), k);
        ASSERT_EQ(law.AsymptoticallyOptimalGrouping(x.data(), k, c.code), 1) << c.name;
        for (int g = 0; g < k; ++g)
            EXPECT_NEAR(x[g], c.expected[g], 1e-3) << c.name << ", boundary " << g;
    }

    const ExponentialScale exponential;
    std::vector<double> x = {0.5, 1.5};
    ASSERT_EQ(exponential.AsymptoticallyOptimalGrouping(x.data(), 2, kGroupingDeterminant), 1);
    EXPECT_NEAR(x[0], 1.0176, 1e-3);
    EXPECT_NEAR(x[1], 2.6112, 1e-3);
}

TEST(AsymptoticallyOptimalGrouping, NoIterationOrNoCriterionLeavesTheBoundaries)
{
    LimitGuard guard;
    const GroupedNormal law(1, 1);
    const std::vector<double> start = {-0.5, 0.3};

    SetGroupingIterationLimit(0);
    std::vector<double> x = start;
    EXPECT_EQ(law.AsymptoticallyOptimalGrouping(x.data(), 2, kGroupingDeterminant), 1);
    EXPECT_EQ(x, start);

    SetGroupingIterationLimit(100);
    x = start;
    EXPECT_EQ(law.AsymptoticallyOptimalGrouping(x.data(), 2, 7), 1);
    EXPECT_EQ(x, start);
}

TEST(AsymptoticallyOptimalGrouping, NeverEvaluatesSwappedBoundaries)
{
    // Two coinciding boundaries: half the probes would swap them.
    const GroupedNormal law(1, 0);
    std::vector<double> x = {0.2, 0.2};
    ASSERT_EQ(law.AsymptoticallyOptimalGrouping(x.data(), 2, kGroupingDeterminantEstimated), 1);
    // Every element evaluation reads the boundaries in order, two at a time.
    ASSERT_EQ(law.seen.size() % 2, 0u);
    for (std::size_t n = 0; n < law.seen.size(); n += 2)
        ASSERT_LE(law.seen[n], law.seen[n + 1]) << "evaluation " << n / 2;
    EXPECT_LE(x[0], x[1]);
    // The search left the degenerate start for the optimum, +-0.612.
    EXPECT_NEAR(x[0], -0.612, 1e-3);
    EXPECT_NEAR(x[1], 0.612, 1e-3);
}

} // namespace
