// From statistics and critical points to results: the walk over critical
// points, tail probabilities from a law and from simulated statistics, the
// merging of the two ends of an interval statistic, the decision by
// simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "params/OptionParameters.h"
#include "tests/criteria/FakeCriteria.h"


using namespace crittest;

namespace {

// Standard normal quantiles, scipy.stats.norm.ppf(p) for p = 0.9, 0.95,
// 0.99, 0.975, 0.995.
constexpr double q90 = 1.2815515655446004, q95 = 1.6448536269514722, q99 = 2.3263478740408408;
constexpr double q975 = 1.959963984540054, q995 = 2.5758293035489004;
const double kNaN = std::nan("");

using Bounds = std::pair<double, double>;

TEST(MakeResult, WalksFromTheLeastExtremePointOutward) {
    // Points ascend for every kind, and a level is the distribution function at its point, not a
    // significance level. On the right tail the walk therefore runs forwards and a level of 0.95
    // is reported as rejection at 0.05.
    const svector right = {q90, q95, q99}, rightLevels = {0.9, 0.95, 0.99};
    // Also ascending, so on the left tail the walk runs backwards, from the last entry to the
    // first.
    const svector left = {-q99, -q95, -q90}, leftLevels = {0.01, 0.05, 0.1};
    // Two-sided points pair up from the outside in: first with last, second with third. The walk
    // begins at the inner pair. A pair's significance is the sum of both tails, for the outer one
    // 0.005 + (1 - 0.995) = 0.01.
    const svector two = {-q995, -q975, q975, q995}, twoLevels = {0.005, 0.025, 0.975, 0.995};
    // The critical value of a statistic past every point. No point brackets it, so the default
    // ends remain and p is 0. An empty table of points ends in the same way, only with nothing
    // exceeded.
    const Bounds none = {-1e100, 1e100};
    struct Case {
        int kind;
        double s;
        svector points, levels;
        double p;
        Bounds critical;
        std::vector<Bounds> exceeded;
        std::vector<double> rejection;
    } cases[] = {
        {kRightTail, 2.0, right, rightLevels, 0.01, {q99, q99}, {{q90, q90}, {q95, q95}}, {0.1, 0.05}},
        // Equality is not going past.
        {kRightTail, q95, right, rightLevels, 0.05, {q95, q95}, {{q90, q90}}, {0.1}},
        {kRightTail, 0.0, right, rightLevels, 0.1, {q90, q90}, {}, {}},
        {kRightTail, 3.0, right, rightLevels, 0, none, {{q90, q90}, {q95, q95}, {q99, q99}}, {0.1, 0.05, 0.01}},
        {kLeftTail, -2.0, left, leftLevels, 0.01, {-q99, -q99}, {{-q90, -q90}, {-q95, -q95}}, {0.1, 0.05}},
        {kLeftTail, -q95, left, leftLevels, 0.05, {-q95, -q95}, {{-q90, -q90}}, {0.1}},
        {kAbsoluteTail, -2.0, {q95, q99}, {0.95, 0.99}, 0.02, {q99, q99}, {{q95, q95}}, {0.1}},
        {kTwoTails, 0.5, two, twoLevels, 0.05, {-q975, q975}, {}, {}},
        {kTwoTails, -q975, two, twoLevels, 0.05, {-q975, q975}, {}, {}},
        {kTwoTails, 2.2, two, twoLevels, 0.01, {-q995, q995}, {{-q975, q975}}, {0.05}},
        {kTwoTails, -3.0, two, twoLevels, 0, none, {{-q975, q975}, {-q995, q995}}, {0.05, 0.01}},
        // Not a number: bracketed by the first point for kinds 0 and 2, by
        // none for kinds 1 and 3.
        {kRightTail, kNaN, right, rightLevels, 0.1, {q90, q90}, {}, {}},
        {kAbsoluteTail, kNaN, {q95, q99}, {0.95, 0.99}, 0.1, {q95, q95}, {}, {}},
        {kLeftTail, kNaN, left, leftLevels, 0, none, {{-q90, -q90}, {-q95, -q95}, {-q99, -q99}}, {0.1, 0.05, 0.01}},
        {kTwoTails, kNaN, two, twoLevels, 0, none, {{-q975, q975}, {-q995, q995}}, {0.05, 0.01}},
        {kRightTail, 1.0, {}, {}, 0, none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " s " << c.s);
        const FakeCriterion criterion("Criterion_Fake", c.kind);
        const std::unique_ptr<TestingResult> r(criterion.MakeResult(c.s, c.points, c.levels));
        // A tolerance rather than equality, because differences such as 1 - 0.95 are not exact in
        // floating point.
        EXPECT_NEAR(r->pValue, c.p, 1e-15);
        EXPECT_EQ(r->criticalValue.left, c.critical.first);
        EXPECT_EQ(r->criticalValue.right, c.critical.second);
        EXPECT_EQ(r->criticalValue.order, 0);
        EXPECT_EQ(r->criticalValue.weight, 1);
        // Asserted, not merely expected: the loop below indexes both lists by the expected length.
        ASSERT_EQ(r->exceededCriticalValues.size(), c.exceeded.size());
        ASSERT_EQ(r->rejectionLevels.size(), c.rejection.size());
        for (std::size_t i = 0; i < c.exceeded.size(); ++i) {
            const Observation& e = r->exceededCriticalValues[i];
            // Points gone past carry order 1, while the critical value above carries order 0.
            EXPECT_EQ(e.order, 1);
            EXPECT_EQ(e.weight, 1);
            EXPECT_EQ(e.left, c.exceeded[i].first);
            EXPECT_EQ(e.right, c.exceeded[i].second);
            EXPECT_NEAR(r->rejectionLevels[i], c.rejection[i], 1e-15);
        }
        EXPECT_FALSE(r->failed);
        EXPECT_EQ(r->fittedLaw, nullptr);
        EXPECT_EQ(r->statistic.order, 0);
        // The second condition serves the rows whose statistic is not a number, as no equality can
        // hold for them.
        EXPECT_TRUE(r->statistic.left == c.s || std::isnan(c.s));
        EXPECT_TRUE(r->statistic.right == c.s || std::isnan(c.s));
    }
}

// FillTailByLaw turns the statistic itself into the critical point and the law's value there into
// its level. MakeResult then finds equality, which is not going past, and returns the tail
// probability at the statistic.
TEST(FillTailByLaw, PValuesOfTheStandardNormalLaw) {
    // scipy.stats.norm.sf(s), norm.cdf(s) and 2*min(cdf, sf).
    struct Case {
        double s, sf, cdf, twoSided;
    } cases[] = {
        {-2.5, 0.9937903346742238, 0.006209665325776132, 0.012419330651552265},
        {-1.0, 0.8413447460685429, 0.15865525393145707, 0.31731050786291415},
        {0.0, 0.5, 0.5, 1.0},
        {0.3, 0.3820885778110474, 0.6179114221889526, 0.7641771556220948},
        {1.96, 0.024997895148220435, 0.9750021048517795, 0.04999579029644087},
        {3.2, 0.0006871379379158471, 0.9993128620620841, 0.0013742758758316942},
    };
    const D9 law;
    for (const Case& c : cases) {
        for (int kind : {kRightTail, kLeftTail, kAbsoluteTail, kTwoTails}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " s " << c.s);
            const FakeCriterion criterion("Criterion_Fake", kind);
            // The caller sizes both vectors: two entries for the two-tailed kind, a lower and an
            // upper one, and a single entry for the others.
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            criterion.FillTailByLaw(c.s, &law, points, levels);
            const std::unique_ptr<TestingResult> r(criterion.MakeResult(c.s, points, levels));
            // The absolute kind and the two-tailed kind agree here only because the normal law is
            // symmetric about 0.
            const double expected = kind == kRightTail ? c.sf : kind == kLeftTail ? c.cdf : c.twoSided;
            EXPECT_NEAR(r->pValue, expected, 1e-14);
            EXPECT_TRUE(r->exceededCriticalValues.empty());
            if (kind == kAbsoluteTail) {
                // The absolute kind works with the distance from 0, so the sign is dropped before
                // the law is asked.
                EXPECT_EQ(points[0], std::fabs(c.s));
            }
            if (kind == kTwoTails) {
                // The lower entry first; the mirror point is the quantile at
                // the other tail, -s for this law.
                EXPECT_LE(points[0], points[1]);
                // The statistic takes the entry of its own side, and 0 counts as the lower side.
                // For 0.3 the points are -0.3 and 0.3 with levels 0.382 and 0.618, and p = 0.382 +
                // (1 - 0.618) = 0.764.
                EXPECT_EQ(c.s > 0 ? points[1] : points[0], c.s);
                EXPECT_NEAR(c.s > 0 ? points[0] : points[1], -c.s, 1e-12);
                // The mirror point cuts off the same share as the statistic does, so the two
                // levels add up to 1.
                EXPECT_NEAR(levels[0] + levels[1], 1.0, 1e-15);
                EXPECT_EQ(r->criticalValue.left, points[0]);
                EXPECT_EQ(r->criticalValue.right, points[1]);
            }
        }
    }
}

// Far in the tails 1 - F is 0 or a rounding of it; the law's own upper tail
// keeps the p-value. R: pnorm(s, lower.tail = FALSE) for s = 9, 20, 37.5, and
// pnorm(-s) for the lower tail.
TEST(MakeResultByLaw, FarTailsKeepTheirPValues) {
    // At 9 the upper tail is about 1e-19, less than the spacing of doubles just below 1. The
    // distribution function rounds to 1 there and 1 - F would be 0, so MakeResultByLaw has to take
    // the p-value from the upper tail directly.
    const struct {
        double s, sf;
    } cases[] = {{9, 1.1285884059538408e-19}, {20, 2.7536241186062337e-89}, {37.5, 4.6053530095819552e-308}};
    const D9 law;
    for (const auto& c : cases) {
        for (int kind : {kRightTail, kLeftTail, kAbsoluteTail, kTwoTails}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " s " << c.s);
            const FakeCriterion criterion("Criterion_Fake", kind);
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            // Mirrored for the left tail, so that every kind looks at the far end of its own tail
            // and one column of expected values serves both.
            const double s = kind == kLeftTail ? -c.s : c.s;
            const std::unique_ptr<TestingResult> r(criterion.MakeResultByLaw(s, &law, points, levels));
            const double expected = kind == kRightTail || kind == kLeftTail ? c.sf : 2 * c.sf;
            // The tolerance is relative. An absolute one would accept a p-value of 0 for numbers
            // this small; even at 37.5 the bound, about 5e-321, is still above zero as a subnormal
            // number.
            EXPECT_NEAR(r->pValue, expected, 1e-13 * expected);
            // The critical point is the statistic, as FillTailByLaw gives it.
            EXPECT_EQ(r->criticalValue.right, kind == kTwoTails || kind == kRightTail || kind == kAbsoluteTail ? c.s : s);
        }
        // Both-sided kinds on the lower side: twice the lower tail, not 1 - (1 - F).
        for (int kind : {kAbsoluteTail, kTwoTails}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " s " << -c.s);
            const FakeCriterion criterion("Criterion_Fake", kind);
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            const std::unique_ptr<TestingResult> r(criterion.MakeResultByLaw(-c.s, &law, points, levels));
            // On the lower side the small number is F itself. Taking it through 1 - F and back
            // would round it away, which this comparison would show.
            EXPECT_NEAR(r->pValue, 2 * c.sf, 1e-13 * 2 * c.sf);
        }
    }
    // Near the middle the p-values are those of FillTailByLaw and MakeResult.
    for (int kind : {kRightTail, kLeftTail, kAbsoluteTail, kTwoTails}) {
        const FakeCriterion criterion("Criterion_Fake", kind);
        for (double s : {-1.0, 0.0, 0.3, 1.96}) {
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            // Both routes are taken for the same statistic. Away from the far tails the direct
            // p-value and the one through points and levels must agree, so a change to one route
            // has to keep step with the other.
            criterion.FillTailByLaw(s, &law, points, levels);
            const std::unique_ptr<TestingResult> plain(criterion.MakeResult(s, points, levels));
            const std::unique_ptr<TestingResult> byLaw(criterion.MakeResultByLaw(s, &law, points, levels));
            EXPECT_NEAR(byLaw->pValue, plain->pValue, 1e-15) << kind << " " << s;
        }
    }
}

TEST(FillTailBySample, SharesBelowAndUpToTheStatistic) {
    // F strict and weak: scipy.stats.percentileofscore(a, s, kind="strict"
    // and "weak") / 100 for a = [3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5]; written
    // as elevenths (the printed values are 0, 0.1818..., 0.2727..., ...).
    const std::unique_ptr<Sample> sample(SimulatedStatistics({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}));
    // Counts out of eleven values, in order 1 1 2 3 3 4 5 5 5 6 9. For 5, six values lie below and
    // nine lie at or below, hence 6/11 and 9/11.
    struct Case {
        double s;
        int strict, weak;
    } cases[] = {{0, 0, 0}, {1, 0, 2}, {3, 3, 5}, {5, 6, 9}, {5.5, 9, 9}, {9, 10, 11}, {10, 11, 11}};
    const FakeCriterion right("R", kRightTail), left("L", kLeftTail);
    for (const Case& c : cases) {
        svector points(1), levels(1);
        // The right tail takes the share strictly below the statistic, so that 1 minus the level
        // is P(S >= s), ties included.
        right.FillTailBySample(c.s, sample.get(), points, levels);
        EXPECT_EQ(points[0], c.s);
        EXPECT_DOUBLE_EQ(levels[0], c.strict / 11.0) << c.s;
        // Ties count on the side of the left tail.
        left.FillTailBySample(c.s, sample.get(), points, levels);
        EXPECT_DOUBLE_EQ(levels[0], c.weak / 11.0) << c.s;
    }

    // Weights count, in 64 bits: percentileofscore of [1]*2 + [2]*3 + [3]*5
    // at 2 gives 20 and 50.
    const std::unique_ptr<Sample> weighted(SimulatedStatistics({3, 1, 2}, {5, 2, 3}));
    // The values are given out of order, each with its weight: 1 twice, 2 three times, 3 five
    // times. Below 2 lie 2 of 10, up to 2 lie 5 of 10.
    svector points(1), levels(1);
    right.FillTailBySample(2, weighted.get(), points, levels);
    EXPECT_DOUBLE_EQ(levels[0], 0.2);
    left.FillTailBySample(2, weighted.get(), points, levels);
    EXPECT_DOUBLE_EQ(levels[0], 0.5);
    // The weight of 3000000000 and the total of 4000000000 both exceed what a signed 32-bit
    // integer holds. The share below 2 is still 3/4.
    const std::unique_ptr<Sample> heavy(SimulatedStatistics({2, 1}, {1000000000, 3000000000}));
    right.FillTailBySample(2, heavy.get(), points, levels);
    EXPECT_DOUBLE_EQ(levels[0], 0.75);
}

// A two-sided p-value is twice the smaller tail, with values equal to the statistic counted in
// that tail from either side. For 3 the lower tail holds 5 of 11 and gives 10/11; for 5 the upper
// tail also holds 5 of 11. Outside the simulated range the tail is empty and p is 0.
TEST(FillTailBySample, TwoSidedKindsCountTiesInBothTails) {
    const std::unique_ptr<Sample> sample(SimulatedStatistics({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}));
    const std::unique_ptr<Sample> constant(SimulatedStatistics({2, 2, 2}));
    struct Case {
        // Only borrowed; the two samples above stay alive for the whole test.
        Sample* sample;
        int kind;
        double s, p;
    } cases[] = {
        // 2 * P(S <= 3) = 10/11, not 2 * P(S < 3).
        {sample.get(), kTwoTails, 3, 10.0 / 11},
        {sample.get(), kAbsoluteTail, 3, 10.0 / 11},
        // 2 * P(S >= 5) = 10/11.
        {sample.get(), kTwoTails, 5, 10.0 / 11},
        {sample.get(), kTwoTails, 9, 2.0 / 11},
        {sample.get(), kLeftTail, 3, 5.0 / 11},
        {sample.get(), kRightTail, 3, 8.0 / 11},
        {sample.get(), kTwoTails, 0, 0},
        {sample.get(), kTwoTails, 10, 0},
        // Every simulated value equals s: both tails hold everything, and p
        // stays 1.
        {constant.get(), kTwoTails, 2, 1},
        {constant.get(), kAbsoluteTail, 2, 1},
        {constant.get(), kLeftTail, 2, 1},
        {constant.get(), kRightTail, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " s " << c.s);
        const FakeCriterion criterion("Criterion_Fake", c.kind);
        svector points(c.kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
        criterion.FillTailBySample(c.s, c.sample, points, levels);
        const std::unique_ptr<TestingResult> r(criterion.MakeResult(c.s, points, levels));
        EXPECT_NEAR(r->pValue, c.p, 1e-15);
        // As with a law, the critical point is the statistic itself, so nothing lies closer to the
        // centre to be gone past.
        EXPECT_TRUE(r->exceededCriticalValues.empty());
    }
    // The mirror point of s = 9 is the 1/11 quantile, numpy.quantile(a, 1/11,
    // method="averaged_inverted_cdf") = 1.
    const FakeCriterion two("Criterion_Fake", kTwoTails);
    svector points(2), levels(2);
    two.FillTailBySample(9, sample.get(), points, levels);
    // The upper tail at 9 holds 1 of 11 values, so the mirror cuts off one value from below, the
    // smallest. It goes first, keeping the points in ascending order.
    EXPECT_EQ(points[0], 1);
    EXPECT_EQ(points[1], 9);
}

// Builds a result by hand, owned by the caller. Each level also serves as the bound of its
// exceeded point, so either list tells from which end of the interval it was taken.
TestingResult* ResultWith(double p, std::vector<double> levels) {
    auto* r = new TestingResult;
    r->pValue = p;
    for (double level : levels) r->exceededCriticalValues.emplace_back(1, level, level, 1);
    r->rejectionLevels = std::move(levels);
    return r;
}

// Without options the p-value is the mean of both ends. If both ends have levels, the list with
// the larger last level is kept: 0.1 beats 0.05. If only one has, it stays only while its last
// level lies above the mean: 0.1 stays over 0.08, but 0.05 goes under 0.105, and 0.1 goes at a
// mean of 0.1.
TEST(CombineResults, MeanWithoutStatisticOptions) {
    const FakeCriterion criterion;
    // Holds a statistic but no options, and must be treated just like a null request.
    ParametersSet withoutOptions = Request(1);
    struct Case {
        double p1;
        std::vector<double> levels1;
        double p2;
        std::vector<double> levels2;
        double p;
        std::vector<double> levels;
    } cases[] = {
        // Equal p-values: that value and no lists.
        {0.3, {0.1}, 0.3, {0.2}, 0.3, {}},
        // Both with levels: the lists whose last level is larger.
        {0.04, {0.1, 0.05}, 0.06, {0.1}, 0.05, {0.1}},
        {0.04, {0.1, 0.07}, 0.06, {0.05}, 0.05, {0.1, 0.07}},
        // One side with levels: kept when its last level exceeds the mean.
        {0.04, {0.1}, 0.12, {}, 0.08, {0.1}},
        {0.01, {0.1, 0.05}, 0.2, {}, 0.105, {}},
        {0.12, {}, 0.04, {0.1}, 0.08, {0.1}},
        {0.15, {}, 0.05, {0.1}, 0.1, {}},
        {0.2, {}, 0.4, {}, 0.3, {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestingResult> lower(ResultWith(c.p1, c.levels1)), upper(ResultWith(c.p2, c.levels2));
        for (const ParametersSet* request : {static_cast<const ParametersSet*>(nullptr),
                                             static_cast<const ParametersSet*>(&withoutOptions)}) {
            const std::unique_ptr<TestingResult> r(criterion.CombineResults(lower.get(), upper.get(), request));
            EXPECT_NEAR(r->pValue, c.p, 1e-15) << c.p1 << " " << c.p2;
            EXPECT_EQ(r->rejectionLevels, c.levels) << c.p1 << " " << c.p2;
            ASSERT_EQ(r->exceededCriticalValues.size(), c.levels.size());
            for (std::size_t i = 0; i < c.levels.size(); ++i)
                EXPECT_EQ(r->exceededCriticalValues[i].left, c.levels[i]);
            EXPECT_FALSE(r->failed);
            // The merged result belongs to two statistics at once, so statistic and critical value
            // keep their default ends instead of naming one of them.
            EXPECT_EQ(r->statistic.left, -1e100);
            EXPECT_EQ(r->criticalValue.right, 1e100);
        }
    }
}

// The mode of merging is read from "est_subj" of the statistic options. The request takes over the
// options.
ParametersSet RequestWithPointType(int pointType) {
    ParametersSet request;
    auto* options = new StatOpt;
    options->est_subj = pointType;
    request.Set(new ParameterStatisticOptions("StatisticOptions", options));
    return request;
}

// Modes 0 and 1 give the mean, 2 the result at the lower end and 3 the one at the upper end, lists
// included. The values 4 and -1 fall outside these modes: they give 0.04 here and carry no lists.
TEST(CombineResults, ModeOfTheStatisticOptions) {
    const FakeCriterion criterion;
    const std::unique_ptr<TestingResult> lower(ResultWith(0.04, {0.1, 0.05})), upper(ResultWith(0.12, {0.2}));
    // A result without levels, to show that modes 2 and 3 follow the chosen end even when it has
    // no list and the other end does.
    const std::unique_ptr<TestingResult> bare(ResultWith(0.3, {}));
    struct Case {
        int mode;
        const TestingResult *atLower, *atUpper;
        double p;
        std::vector<double> levels;
    } cases[] = {
        {0, lower.get(), upper.get(), 0.08, {0.2}},
        {1, lower.get(), upper.get(), 0.08, {0.2}},
        {2, lower.get(), upper.get(), 0.04, {0.1, 0.05}},
        {3, lower.get(), upper.get(), 0.12, {0.2}},
        {2, bare.get(), upper.get(), 0.3, {}},
        {3, lower.get(), bare.get(), 0.3, {}},
        {4, lower.get(), upper.get(), 0.04, {}},
        {-1, lower.get(), upper.get(), 0.04, {}},
        // Equal p-values take no lists in any mode.
        {2, lower.get(), lower.get(), 0.04, {}},
    };
    for (const Case& c : cases) {
        const ParametersSet request = RequestWithPointType(c.mode);
        const std::unique_ptr<TestingResult> r(criterion.CombineResults(c.atLower, c.atUpper, &request));
        EXPECT_NEAR(r->pValue, c.p, 1e-15) << c.mode;
        EXPECT_EQ(r->rejectionLevels, c.levels) << c.mode;
        EXPECT_EQ(r->exceededCriticalValues.size(), c.levels.size()) << c.mode;
    }
}

// An exact statistic goes straight to its tail share, while an interval is tested at each end and
// the two results are merged without options. For 3 to 5 that is (8/11 + 5/11) / 2 = 6.5/11.
TEST(TestBySimulation, ExactAndIntervalStatistics) {
    const std::unique_ptr<Sample> sample(SimulatedStatistics({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}));
    FakeCriterion criterion;
    const std::unique_ptr<TestingResult> exact(criterion.TestBySimulation(Observation(0, 9, 9, 1), sample.get()));
    // One simulated value of eleven reaches 9, and it counts although it only equals the
    // statistic.
    EXPECT_DOUBLE_EQ(exact->pValue, 1.0 / 11);
    EXPECT_EQ(exact->statistic.left, 9);
    EXPECT_EQ(exact->criticalValue.left, 9);
    EXPECT_FALSE(exact->failed);

    // The mean of P(S >= 3) = 8/11 and P(S >= 5) = 5/11; no statistic.
    const std::unique_ptr<TestingResult> interval(criterion.TestBySimulation(Observation(0, 3, 5, 1), sample.get()));
    EXPECT_DOUBLE_EQ(interval->pValue, 6.5 / 11);
    // The merged result names no single statistic, so the default ends are expected even though
    // the input was a proper interval.
    EXPECT_EQ(interval->statistic.left, -1e100);
    EXPECT_EQ(interval->statistic.right, 1e100);
    EXPECT_FALSE(interval->failed);
}

// Each failure comes back as a result with its message, not as null. A sample without values and
// no sample at all are the same failure, and either would otherwise leave a share with nothing to
// divide by.
TEST(TestBySimulation, FailsWithoutAStatisticOrSimulatedValues) {
    const std::unique_ptr<Sample> sample(SimulatedStatistics({1, 2, 3}));
    const std::unique_ptr<Sample> empty(SimulatedStatistics({}));
    FakeCriterion criterion;
    struct Case {
        Observation s;
        Sample* simulated;
        const char* message;
    } cases[] = {
        {Observation(0, -1e100, -1e100, 1), sample.get(), kStatisticNotComputedMessage},
        {Observation(0, kNaN, kNaN, 1), sample.get(), kStatisticNotComputedMessage},
        {Observation(0, 1, 1, 1), empty.get(), kNoSimulatedStatisticsMessage},
        {Observation(0, 1, 1, 1), nullptr, kNoSimulatedStatisticsMessage},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestingResult> r(criterion.TestBySimulation(c.s, c.simulated));
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->message, c.message);
        // The p-value of a failed result is 0, which read alone would look like the strongest
        // rejection. Callers have to look at "failed" first.
        EXPECT_EQ(r->pValue, 0);
        EXPECT_TRUE(r->rejectionLevels.empty());
    }
}

}  // namespace
