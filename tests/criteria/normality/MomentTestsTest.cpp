// The moment tests of normality: the worked values, the statistics that
// libraries compute, the ones no library computes against a numpy
// computation of their formulas, the p-values of the law-based classes, and
// the samples for which a statistic cannot be computed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/Distribution.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr double kNone = kStatisticNotComputed;

constexpr char kSkewness[] = "Criterion_NormalitySkewness";
constexpr char kKurtosis[] = "Criterion_NormalityKurtosis";
constexpr char kJarqueBera[] = "Criterion_NormalityB1B2";
constexpr char kZ1[] = "Criterion_NormalityDAgoustinoSkewnessToZ1";
constexpr char kZ2[] = "Criterion_NormalityDAgoustinoKurtosisToZ2";
constexpr char kZ1Z2[] = "Criterion_NormalityZ1Z2";
constexpr char kRobust[] = "Criterion_NormalityRobustB1B2";
constexpr char kBonettSeier[] = "Criterion_NormalityBonettSeier";
const char* const kAll[] = {kSkewness, kKurtosis, kJarqueBera, kZ1, kZ2, kZ1Z2, kRobust, kBonettSeier};

void ExpectStatistic(double got, double expected, double tolerance) {
    if (expected == kNone)
        EXPECT_EQ(got, kNone);
    else
        EXPECT_NEAR(got, expected, tolerance);
}

// The worked values given with the tests, to six decimals; "undefined"
// (Z1 below 8 records) is a statistic not computed.
TEST(MomentTests, WorkedValuesOfThreeSamples) {
    struct Case {
        const char* name;
        double p, q, r;
    };
    const Case cases[] = {
        {kSkewness, 0, 0, 0.369270},
        {kKurtosis, 1.7, 1.775758, 2.121538},
        {kJarqueBera, 0.352083, 0.624487, 0.658569},
        {kZ1, kNone, 0, 0.692894},
        {kZ2, 0.211189, -0.558857, -0.306845},
        {kZ1Z2, kNone, 0.312322, 0.574256},
        {kRobust, 0.218128, 0.476340, 0.429212},
        {kBonettSeier, -0.610683, -1.130371, -0.469486},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectStatistic(StatisticOf(c.name, kP), c.p, 5e-7);
        ExpectStatistic(StatisticOf(c.name, kQ), c.q, 5e-7);
        ExpectStatistic(StatisticOf(c.name, kR), c.r, 5e-7);
    }
}

// scipy 1.10.1 (/usr/bin/python3 scripts/normality_references.py):
// scipy.stats.skew(x, bias=True), scipy.stats.kurtosis(x, fisher=False,
// bias=True), scipy.stats.jarque_bera(x).statistic,
// scipy.stats.skewtest(x).statistic. The rest: numpy computations of the
// written formulas in the same script, made apart from this code, since no
// library computes them (Z2 is not scipy's kurtosistest transform).
TEST(MomentTests, AgreeWithScipyAndWithNumpyFormulasOnTwoRandomSamples) {
    struct Case {
        const char* name;
        double a, b;
    };
    const Case cases[] = {
        {kSkewness, -0.6102342699929464, 2.0184138933379936},             // scipy
        {kKurtosis, 2.945167524994441, 8.57325425246055},                 // scipy
        {kJarqueBera, 0.9328437858815791, 78.92856923641494},             // scipy
        {kZ1, -1.2077078120941394, 4.32893695509314},                     // scipy
        {kZ2, 0.45909635820355904, -2.1761471479639147},                  // numpy formula
        {kZ1Z2, 1.6693276255089842, 23.475311570762564},                  // numpy formula
        {kRobust, 0.9474482905457632, 146.0856833112336},                 // numpy formula
        {kBonettSeier, -0.010416753841924897, 2.146106788561131},         // numpy formula
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StatisticOf(c.name, kA), c.a, 1e-12 * std::fmax(1, std::fabs(c.a)));
        EXPECT_NEAR(StatisticOf(c.name, kB), c.b, 1e-12 * std::fmax(1, std::fabs(c.b)));
    }
}

// Through the whole decision: Jarque-Bera's p-value is scipy.stats.jarque_bera
// (x).pvalue, Z1's is scipy.stats.skewtest(x).pvalue (two-sided), and the
// chi-square law with 2 degrees of freedom gives 1 at 0 and 0.05 at 2 ln 20.
// (Jarque-Bera on kB has p = 7.3e-18, below what 1 - F(S) can hold.)
TEST(MomentTests, LawBasedClassesReportTheirLimitingLawsPValues) {
    struct Case {
        const char* name;
        const std::vector<double>* sample;
        double p;
    };
    const Case cases[] = {
        {kJarqueBera, &kA, 0.6272425989922112},
        {kZ1, &kA, 0.22715967204644105},
        {kZ1, &kB, 1.4983081401413112e-05},
        {kZ1Z2, &kA, std::exp(-1.6693276255089842 / 2)},
        {kZ2, &kB, 2 * 0.5 * std::erfc(2.1761471479639147 / std::sqrt(2.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParametersSet request = Request({*c.sample});
        const std::unique_ptr<TestingResult> result(Make(c.name)->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->pValue, c.p, 1e-9 * c.p);
    }
    for (const char* name : {kJarqueBera, kZ1Z2}) {
        auto* criterion = dynamic_cast<Criterion_StatisticDistributionBased*>(Make(name).release());
        ASSERT_NE(criterion, nullptr);
        std::unique_ptr<CriterionBase> owner(criterion);
        const std::unique_ptr<Distribution> law(criterion->LimitingLaw(nullptr));
        EXPECT_EQ(1 - law->Cdf(0), 1);
        EXPECT_NEAR(1 - law->Cdf(5.991465), 0.05, 1e-7);
    }
}

// x → -x turns the sign of the two skewness statistics and leaves the rest.
TEST(MomentTests, ReflectionTurnsOnlyTheSkewnessSigns) {
    for (const char* name : kAll) {
        SCOPED_TRACE(name);
        const double s = StatisticOf(name, kR), mirrored = StatisticOf(name, Mirrored(kR));
        const bool odd = name == kSkewness || name == kZ1;
        EXPECT_NEAR(mirrored, odd ? -s : s, 1e-12);
    }
}

// No sample, equal values, one record, or too few records for a transform:
// the statistic is not computed, and the decision fails instead of deciding.
TEST(MomentTests, UndefinedStatisticsAreNotComputedAndNotDecided) {
    const std::vector<double> equal(12, 2.5), one = {4.0};
    for (const char* name : kAll) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, equal), kNone);
        EXPECT_EQ(StatisticOf(name, one), kNone);
        EXPECT_EQ(StatisticOf(name, {}), kNone);
        ParametersSet noSample;
        EXPECT_EQ(Make(name)->Statistic(&noSample), kNone);

        ParametersSet request = Request({equal});
        const std::unique_ptr<TestingResult> result(Make(name)->Test(&request));
        EXPECT_TRUE(result->failed);
        EXPECT_EQ(result->message, kStatisticNotComputedMessage);
    }
    EXPECT_EQ(StatisticOf(kZ1, Prefix(kR, 7)), kNone);
    EXPECT_EQ(StatisticOf(kZ1Z2, Prefix(kR, 7)), kNone);
    EXPECT_NE(StatisticOf(kZ1, Prefix(kR, 8)), kNone);
    EXPECT_EQ(StatisticOf(kZ2, Prefix(kR, 3)), kNone);
    EXPECT_NE(StatisticOf(kZ2, Prefix(kR, 4)), kNone);

    // No sample reaches α ≤ 0 (b1 is bounded for each n), so the transform
    // is asked directly: n = 5 needs b1 ≥ 4.5.
    MomentStep skewed;
    skewed.n = 5;
    skewed.sqrtB1 = std::sqrt(5.0);
    skewed.b1 = 5;
    skewed.b2 = 8;
    EXPECT_EQ(DAgostinoKurtosisZ2(skewed), kNone);
}

// Merged records (weights above 1): the statistics that mix the weighted
// mean or variance with the record count are not computed; those that count
// records only keep their value.
TEST(MomentTests, WeightedMomentsBesideRecordCountsAreNotComputed) {
    std::vector<std::int64_t> weights(kR.size(), 1);
    weights[3] = 2;
    for (const char* name : kAll) {
        SCOPED_TRACE(name);
        ParametersSet request = RequestOf(NewSample(kR, weights));
        const double s = Make(name)->Statistic(&request);
        if (name == kRobust || name == kBonettSeier)
            EXPECT_EQ(s, kNone);
        else
            EXPECT_EQ(s, StatisticOf(name, kR));
    }
}

}  // namespace
