// The decision by the limiting law of the statistic.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "params/OptionParameters.h"
#include "tests/criteria/FakeCriteria.h"


using namespace crittest;

namespace {

// The sign of the tail is the only thing that differs between the two cases. A right-tail
// criterion takes the law's upper tail at 1.96 and a left-tail one its distribution function
// there, so the two p-values add up to 1.
TEST(LimitingLawDecision, ExactStatistic) {
    // scipy.stats.norm.sf(1.96) and norm.cdf(1.96).
    struct Case {
        int kind;
        double p;
    } cases[] = {{kRightTail, 0.024997895148220435}, {kLeftTail, 0.9750021048517795}};
    for (const Case& c : cases) {
        FakeCriterion criterion("Criterion_Fake", c.kind);
        ParametersSet request = Request(1.96);
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->failed);
        EXPECT_NEAR(r->pValue, c.p, 1e-14);
        EXPECT_EQ(r->statistic.left, 1.96);
        EXPECT_EQ(r->statistic.right, 1.96);
        // A decision by the law has no tabled point to report, so the critical value repeats the
        // statistic with order 0 and weight 1, and both lists stay empty.
        EXPECT_EQ(r->criticalValue.order, 0);
        EXPECT_EQ(r->criticalValue.left, 1.96);
        EXPECT_EQ(r->criticalValue.right, 1.96);
        EXPECT_EQ(r->criticalValue.weight, 1);
        EXPECT_TRUE(r->exceededCriticalValues.empty());
        EXPECT_TRUE(r->rejectionLevels.empty());
        EXPECT_EQ(r->fittedLaw, nullptr);
        // The law is asked for once the statistic (and any fitted law) exists.
        EXPECT_EQ(criterion.lawCalls, 1);
        EXPECT_TRUE(criterion.lawAskedAfterStatistic);
    }
}

TEST(LimitingLawDecision, IntervalStatistic) {
    FakeCriterion criterion;
    ParametersSet request = Request(0.3, 1.96);
    const std::unique_ptr<TestingResult> r(criterion.Test(&request));
    // (norm.sf(0.3) + norm.sf(1.96)) / 2 with scipy.stats.
    EXPECT_NEAR(r->pValue, 0.2035432364796339, 1e-14);
    EXPECT_EQ(r->statistic.left, 0.3);
    EXPECT_EQ(r->statistic.right, 1.96);
    EXPECT_EQ(r->criticalValue.left, 0.3);
    EXPECT_EQ(r->criticalValue.right, 1.96);
    EXPECT_FALSE(r->failed);

    // "PESSIMIST" takes the upper end: norm.sf(1.96).
    auto* options = new StatOpt;
    options->est_subj = 3;
    request.Set(new ParameterStatisticOptions("StatisticOptions", options));
    // The same request is tested again, so the option alone moves the p-value from about 0.2035 to
    // 0.0250. The reported interval is not narrowed to the end that was used.
    const std::unique_ptr<TestingResult> pessimist(criterion.Test(&request));
    EXPECT_NEAR(pessimist->pValue, 0.024997895148220435, 1e-14);
    EXPECT_EQ(pessimist->statistic.right, 1.96);
}

// In the first case the law is asked for once and there is none. In the other two the check of the
// statistic comes first, so the count stays 0.
TEST(LimitingLawDecision, FailuresKeepTheStatisticAndTheFittedLaw) {
    struct Case {
        bool hasLaw;
        double s;
        const char* message;
        int lawCalls;
    } cases[] = {
        {false, 1.5, kNoLimitingLawMessage, 1},
        // A statistic that could not be computed gets no verdict, and no law
        // is looked for.
        {true, -1e100, kStatisticNotComputedMessage, 0},
        {true, std::nan(""), kStatisticNotComputedMessage, 0},
    };
    for (const Case& c : cases) {
        FakeCriterion criterion("Criterion_Fake", kRightTail, c.hasLaw, /*fits=*/true);
        ParametersSet request = Request(c.s);
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->pValue, 0);
        // NaN never equals itself, so the comparison alone would fail for the NaN row; the second
        // operand covers it.
        EXPECT_TRUE(r->statistic.left == c.s || std::isnan(c.s));
        // Unlike a successful decision, a failed one does not copy the statistic here: with 1.5 in
        // the first case the critical value is still -1e100.
        EXPECT_EQ(r->criticalValue.left, -1e100);
        EXPECT_TRUE(r->exceededCriticalValues.empty());
        ASSERT_NE(r->fittedLaw, nullptr);
        // The law is called, not just compared with null, so the test also needs it to be alive
        // after the failure.
        EXPECT_EQ(r->fittedLaw->Cdf(0), 0.5);
        EXPECT_EQ(criterion.lawCalls, c.lawCalls);
    }
}

}  // namespace
