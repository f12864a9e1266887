// Starting values before a fit: the rules by kind over the grouping, the
// law's own rules, the two-sided exponential shape equations and their
// solver, and the starting pass of the estimation object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "distributions/D12Cauchy.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/D26ExponentialPower.h"
#include "distributions/D7Erlang.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"
#include "samples/Grouping.h"
#include "samples/InitialParameterEstimate.h"
#include "samples/LEstimates.h"
#include "samples/Stat.h"
#include "samples/StartingValues.h"
#include "tests/samples/EstimationTestUtil.h"
#include "tests/samples/SampleTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using esttest::FreeLaw;
using esttest::MakeSample;
using sampletest::ExactRecords;

// Seven groups of equal width over 1..9 (boundaries 1, 2.6, 4.2, 5.8, 7.4,
// 9) hold 0, 2, 1, 5, 1, 1, 1 values: the fourth, centred on 5, is the fullest.
std::unique_ptr<Sample> FourthGroupFullest() {
    return MakeSample(ExactRecords({1, 2, 3, 4.6, 4.8, 5, 5.2, 5.4, 7, 8, 9}), 0);
}
const GroupingSettings kEqualWidth(GR_EG0, 7, 0, 1);

TEST(StartingValuesTest, KindRulesBeforeTheLawsOwn) {
    auto sample = FourthGroupFullest();
    const double centre = 5;

    // A law without rules of its own: shift at the fullest group's centre
    // less 0.001 %, scale a fifth of the range.
    FreeLaw law({1, 1});
    law.kinds = {kScaleKind, kShiftKind};
    StartingValues(*sample, law, kEqualWidth);
    EXPECT_DOUBLE_EQ(law.values[1], centre - std::fabs(centre * 1e-5));
    EXPECT_DOUBLE_EQ(law.values[0], 0.2 * 8);

    // Two estimated weights: 2/3 for the later, 1/2 for the earlier.
    FreeLaw mixture({0, 0});
    mixture.kinds = {kMixtureWeightKind, kMixtureWeightKind};
    StartingValues(*sample, mixture, GroupingSettings());
    EXPECT_DOUBLE_EQ(mixture.values[1], 2.0 / 3);
    EXPECT_DOUBLE_EQ(mixture.values[0], 0.5);

    // Two shifts over equal frequencies both take the last group, B[k-2] + 0.1.
    auto even = MakeSample(ExactRecords({1, 2, 3, 4, 5, 6, 7}), 0);
    FreeLaw shifts({0, 0});
    shifts.kinds = {kShiftKind, kShiftKind};
    GroupingResults evenGroups;
    GroupingResults::Compute(evenGroups, GroupingSettings(), *even, nullptr, true);
    StartingValues(*even, shifts, GroupingSettings());
    const double last = evenGroups.boundaries.back() + 0.1;
    EXPECT_DOUBLE_EQ(shifts.values[1], last - std::fabs(last * 1e-5));
    EXPECT_DOUBLE_EQ(shifts.values[0], shifts.values[1]);

    // Ties go to the later group; none below the bound gives -1.
    const double f[] = {2, 5, 5, 1};
    EXPECT_EQ(LargestFrequencyIndex(f, 4, 1e100), 2);
    EXPECT_EQ(LargestFrequencyIndex(f, 4, 5), 0);
    EXPECT_EQ(LargestFrequencyIndex(f, 4, 1), -1);

    // Fixed parameters keep their values.
    FreeLaw fixed({7, 9});
    fixed.kinds = {kScaleKind, kShiftKind};
    fixed.flags = {0, 0};
    StartingValues(*sample, fixed, GroupingSettings());
    EXPECT_EQ(fixed.values, (std::vector<double>{7, 9}));
}

TEST(StartingValuesTest, CauchyStartsFromItsLEstimates) {
    auto sample = MakeSample(ExactRecords({-3, 0.5, 1, 2, 40}), 0);
    DShift law(new DScale(new D12(), 1, 1), 0, 1);
    StartingValues(*sample, law, GroupingSettings());
    DShift direct(new DScale(new D12(), 1, 1), 0, 1);
    LEstimates(5, *sample, direct);
    EXPECT_EQ(law.GetParameter(0), direct.GetParameter(0));
    EXPECT_EQ(law.GetParameter(1), direct.GetParameter(1));
}

TEST(InitialParameterEstimateTest, LawRules) {
    // Mean 10 and variance 4: the normal shift 10 - 1e-4 and scale 2, also
    // for a negative mean the shift lies below it.
    auto sample = MakeSample(ExactRecords({8, 10, 12}), 0);
    auto normal = esttest::Normal(0, 1);
    for (int j = 1; j >= 0; --j) InitialParameterEstimate(j, *sample, *normal);
    EXPECT_DOUBLE_EQ(normal->GetParameter(esttest::kShift), 9.9999);
    EXPECT_DOUBLE_EQ(normal->GetParameter(esttest::kScale), 2);
    auto negative = MakeSample(ExactRecords({-8, -10, -12}), 0);
    int j = esttest::kShift;
    InitialParameterEstimate(j, *negative, *normal);
    EXPECT_DOUBLE_EQ(normal->GetParameter(esttest::kShift), -10.0001);

    // The Erlang order is made fixed and keeps its value.
    DShift erlang(new DScale(new D7(3, 1), 1, 1), 0, 0);
    ASSERT_EQ(erlang.GetParameterKind(0), kShapeKind);
    j = 0;
    InitialParameterEstimate(j, *sample, erlang);
    EXPECT_EQ(erlang.GetEstimated(0), 0);
    EXPECT_EQ(erlang.GetParameter(0), 3);

    // Beta of the first kind, all four estimated: the shift (L), the scale
    // from it, then both shapes by moments at index 1, which ends the walk
    // (numpy over the same formulas).
    auto unit = MakeSample(ExactRecords({0.12, 0.25, 0.31, 0.44, 0.52, 0.58, 0.67, 0.73, 0.81, 0.9}), 0);
    DShift beta(new DScale(new D20(2, 1, 2, 1), 1, 1), 0, 1);
    ASSERT_EQ(beta.GetParameterKind(2), kBoundedScaleKind);
    ASSERT_EQ(beta.GetParameterKind(3), kLowerThresholdKind);
    std::vector<int> visited;
    for (int k = 3; k >= 0; --k) {
        visited.push_back(k);
        InitialParameterEstimate(k, *unit, beta);
    }
    EXPECT_EQ(visited, (std::vector<int>{3, 2, 1}));
    EXPECT_NEAR(beta.GetParameter(3), 0.11999879999999999, 1e-15);
    EXPECT_NEAR(beta.GetParameter(2), 0.780009000012, 1e-14);
    EXPECT_NEAR(beta.GetParameter(1), 0.6353674664952668, 1e-13);
    EXPECT_NEAR(beta.GetParameter(0), 0.7221416039546691, 1e-13);

    // A value the law refuses keeps the old one: one value has no variance.
    auto single = MakeSample(ExactRecords({5}), 0);
    auto law = esttest::Normal(0, 3);
    j = esttest::kScale;
    InitialParameterEstimate(j, *single, *law);
    EXPECT_EQ(law->GetParameter(esttest::kScale), 3);
}

// The roots against scipy.stats.gennorm (its beta is the shape, its scale
// theta) by scipy.optimize.brentq: gennorm(b).var() = v and
// gennorm.stats(b, moments='k') + 3 = mu4 / v^2. The solver stops within
// 1e-5.
TEST(InitialParameterEstimateTest, TwoSidedExponentialShapeEquations) {
    struct Case {
        double v, other;
        bool kurtosis;
        double root;
    } cases[] = {
        {0.5, 1, false, 2.0},              // gennorm(2).var() = 0.5
        {2.0, 1, false, 1.0},              // the Laplace law
        {8.0, 2, false, 1.0},              // variance 2 theta^2 at theta = 2
        {1.0, 4.0, true, 1.4063303313676951},
        {1.0, 2.2, true, 3.928235194147979},
    };
    for (const Case& c : cases) {
        const double root = c.kurtosis ? SolveEquation(DESigmaLambdaEquation(c.v, c.other))
                                       : SolveEquation(DELambdaEquation(c.v, c.other));
        EXPECT_NEAR(root, c.root, 1e-4 * c.root) << c.v << " " << c.other;
    }

    // Through the law: with the scale estimated the kurtosis equation, with
    // it fixed the variance equation at that scale.
    auto sample = MakeSample(ExactRecords({-2, -1, -0.5, 0, 0.5, 1, 2}), 0);
    const double n = 7, m = 0;
    double m2 = 0, m4 = 0;
    for (double x : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0}) {
        m2 += (x - m) * (x - m) / n;
        m4 += std::pow(x - m, 4) / n;
    }
    DShift free(new DScale(new D26(1, 1), 1, 1), 0, 0);
    int j = 0;
    InitialParameterEstimate(j, *sample, free);
    EXPECT_NEAR(free.GetParameter(0), SolveEquation(DESigmaLambdaEquation(m2, m4)), 1e-9);
    DShift fixedScale(new DScale(new D26(1, 1), 1.5, 0), 0, 0);
    InitialParameterEstimate(j, *sample, fixedScale);
    EXPECT_NEAR(fixedScale.GetParameter(0), SolveEquation(DELambdaEquation(m2, 1.5)), 1e-9);
}

// ---- the estimation object ----

StatOpt OptionsFor(int type, int k) {
    StatOpt o;
    o.gr_type = type;
    o.gr_numb = k;
    o.gr_numb_own = 0;
    o.X_set.reset();
    return o;
}

std::vector<double> Inner(const Stat& s) {
    return std::vector<double>(s.Boundaries(), s.Boundaries() + s.Groups() - 1);
}
std::vector<double> Counts(const Stat& s) {
    return std::vector<double>(s.Frequencies(), s.Frequencies() + s.Groups());
}

TEST(StatTest, GroupingByType) {
    auto law = esttest::Normal(5, 2);
    // Equal width over 1..9 with 6 groups: 1, 3, 5, 7, 9, and 9 in the last group.
    auto nine = MakeSample(ExactRecords({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
    {
        StatOpt o = OptionsFor(GR_EG0, 6);
        Stat s(nine.get(), law.get(), &o);
        ASSERT_EQ(s.ready, 1);
        s.ComputeGroupBoundaries();
        EXPECT_EQ(Inner(s), (std::vector<double>{1, 3, 5, 7, 9}));
        EXPECT_EQ(Counts(s), (std::vector<double>{0, 2, 2, 2, 2, 1}));
        EXPECT_EQ(s.gr_delta, 2);
    }
    // Midpoints of n values: K = n + 1, group 0 empty, each value alone.
    {
        auto three = MakeSample(ExactRecords({1, 2, 4}), 0);
        StatOpt o = OptionsFor(GR_MIN, 7);
        Stat s(three.get(), law.get(), &o);
        s.ComputeGroupBoundaries();
        EXPECT_EQ(s.Groups(), 4);
        EXPECT_EQ(Inner(s), (std::vector<double>{0.5, 1.5, 3}));
        EXPECT_EQ(Counts(s), (std::vector<double>{0, 1, 1, 1}));
    }
    // Own points: their count decides, whatever gr_numb says; an interval
    // [2, 6] of weight 4 over 3 and 5 gives 1, 2, 1; weight 0 adds nothing.
    {
        auto records = MakeSample({sampletest::Rec(2, 6, 4), sampletest::Rec(4, 4, 0)}, 10);
        StatOpt o = OptionsFor(GR_OWN, 9);
        o.gr_numb_own = 3;
        o.X_set = std::vector<double>{3, 5};
        Stat s(records.get(), law.get(), &o);
        o.X_set->assign({100, 200});  // the object keeps its own copy
        s.ComputeGroupBoundaries();
        EXPECT_EQ(s.Groups(), 3);
        EXPECT_EQ(Inner(s), (std::vector<double>{3, 5}));
        EXPECT_EQ(Counts(s), (std::vector<double>{1, 2, 1}));
    }
    // A grouped sample keeps its own groups whatever the options ask.
    {
        const double bounds[] = {2, 4, 6};
        const double counts[] = {3, 5, 4, 1};
        Sample grouped(bounds, counts, 4);
        StatOpt o = OptionsFor(GR_EFG, 9);
        Stat s(&grouped, law.get(), &o);
        s.ComputeGroupBoundaries();
        EXPECT_EQ(s.groupType, GR_NONE);
        EXPECT_EQ(s.requestedGroupCount, 9);
        EXPECT_EQ(Inner(s), (std::vector<double>{2, 4, 6}));
        EXPECT_EQ(Counts(s), (std::vector<double>{3, 5, 4, 1}));
    }
}

TEST(StatTest, ConstructionCopiesWhatItNeeds) {
    auto sample = MakeSample(ExactRecords({3, 1, 2}), 0);
    auto law = esttest::Normal(0, 1);
    const int savedRobust = GlobalOptions.GroupForEstimate;
    auto o = std::make_unique<StatOpt>(OptionsFor(GR_EFG, 5));
    o->robust = 1;
    o->gr_numb_own = 0;  // no own points: nothing is allocated for them
    Stat s(sample.get(), law.get(), o.get());
    o.reset();
    EXPECT_EQ(s.ready, 1);
    EXPECT_TRUE(s.ownPoints.empty());
    EXPECT_EQ(GlobalOptions.GroupForEstimate, 1);
    GlobalOptions.GroupForEstimate = savedRobust;
    EXPECT_EQ(s.rangeLeft, 1);
    EXPECT_EQ(s.rangeRight, 3);
    EXPECT_EQ(s.lowerEnds.size(), 2u);
    EXPECT_EQ(s.statistics[6][1], 1e100);
    EXPECT_EQ(s.levels[0][0], 0);
}

TEST(StatTest, IntervalPointAndWeightedSignificance) {
    auto sample = MakeSample(ExactRecords({1, 2}), 0);
    auto law = esttest::Normal(0, 1);
    StatOpt o = OptionsFor(GR_EFG, 3);
    const double weights[7] = {0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 0};
    std::copy(weights, weights + 7, o.W);
    Stat s(sample.get(), law.get(), &o);
    for (int i = 0; i < 7; ++i) {
        s.levels[i][0] = 0.1 * i;
        s.levels[i][1] = 0.1 * i + 0.2;
    }
    s.levels[6][0] = s.levels[6][1] = 100;  // Renyi's weight is 0
    s.est_subj = 2;
    EXPECT_DOUBLE_EQ(static_cast<double>(s.IntervalPoint(3)), 0.3);
    s.est_subj = 3;
    EXPECT_DOUBLE_EQ(static_cast<double>(s.IntervalPoint(3)), 0.5);
    s.est_subj = 1;
    EXPECT_DOUBLE_EQ(static_cast<double>(s.IntervalPoint(3)), 0.4);
    // sum W_i (0.1 i + 0.1) / sum W_i = (0.03 + 0.06 + 0.03 + 0.04 + 0.05 + 0.06) / 1
    EXPECT_NEAR(static_cast<double>(s.WeightedSignificance()), 0.27, 1e-15);
    std::fill(s.W, s.W + 7, 0.0);
    EXPECT_EQ(s.WeightedSignificance(), 0);
}

TEST(StatTest, InitialApproximationSetsStartsAndReports) {
    auto sample = MakeSample(ExactRecords({8, 10, 12}), 0);
    sample->SetResultsFileName("start.res");
    auto law = esttest::Normal(0, 1);
    StatOpt o = OptionsFor(GR_EPG, 3);
    Stat s(sample.get(), law.get(), &o);
    const int savedTrace = GetTraceLevel();
    SetTraceLevel(2);
    s.InitialApproximation();
    SetTraceLevel(savedTrace);
    EXPECT_EQ(s.groupType, GR_EPG);  // only the pass grouped by equal frequencies
    EXPECT_DOUBLE_EQ(law->GetParameter(esttest::kShift), 9.9999);
    EXPECT_DOUBLE_EQ(law->GetParameter(esttest::kScale), 2);
    const std::string report = varko::test::ReadFileBytes("start.res");
    EXPECT_NE(report.find("===\nНормальное\nНачальное приближение\n"), std::string::npos) << report;
    EXPECT_NE(report.find("масштаба t[0] = 2.00000000000000"), std::string::npos) << report;
    EXPECT_NE(report.find("сдвига t[1] = 9.99990000000000"), std::string::npos) << report;
}

}  // namespace
