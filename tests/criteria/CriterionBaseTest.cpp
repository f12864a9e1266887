// The criterion base, its display record and category titles, and the result
// record.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "tests/criteria/FakeCriteria.h"

using namespace crittest;

namespace {

// Keeps every base body, Test included; its statistic is the request's "FakeS".
class PlainCriterion : public CriterionBase {
public:
    std::string GetName() const override { return "Criterion_Plain"; }
    CriterionBase* Clone() const override { return new PlainCriterion(*this); }
    // Read from the request on every call, so a test sets the statistic simply by choosing the
    // request.
    double Statistic(ParametersSet* request) override { return request->Get(kStatisticKey)->GetDouble(); }
    int CriticalRegionKind() const override { return kRightTail; }
};

// Pins down what a criterion inherits when it overrides only the pure methods: nothing declared,
// every request accepted, the statistic wrapped as an exact observation, no fitted law and no
// decision.
TEST(CriterionBase, BaseBodies) {
    PlainCriterion c;
    EXPECT_FALSE(c.checked);
    EXPECT_TRUE(c.declaredParameters.IsEmpty());
    ParametersSet empty;
    EXPECT_TRUE(c.AcceptsParameters(empty));

    ParametersSet request = Request(-2.75);
    Distribution* fitted = new D9;
    // A second handle on the law, needed because StatisticValue sets the pointer to null without
    // deleting the object. Without it the law would leak.
    const std::unique_ptr<Distribution> keep(fitted);
    const Observation s = c.StatisticValue(&request, &fitted);
    EXPECT_EQ(fitted, nullptr);
    EXPECT_EQ(s.order, 0);
    EXPECT_EQ(s.left, -2.75);
    EXPECT_EQ(s.right, -2.75);
    EXPECT_EQ(s.weight, 1);
    // The place for the fitted law is optional; a caller without interest in it passes null.
    EXPECT_EQ(c.StatisticValue(&request, nullptr).left, -2.75);
    // The objective is the statistic with its sign turned, -(-2.75) = 2.75, so that climbing the
    // objective brings the statistic down.
    EXPECT_EQ(c.EstimationObjective(&request), 2.75);
    // The base makes no decision of its own. Null here differs from a result marked as failed, so
    // a caller has to check for it.
    EXPECT_EQ(c.Test(&request), nullptr);
}

// Acceptance looks at whether the declared names are present. Type does not count, as the string
// under "FakeS" shows, and extra parameters do no harm; the case of the letters does count.
TEST(CriterionBase, AcceptsRequestsByDeclaredNamesOnly) {
    FakeCriterion c;  // declares "FakeS" as a real
    ParametersSet otherType;
    otherType.Set(NewParameterString(kStatisticKey, "not a number"));
    otherType.Set(NewParameterInt("Extra", 1));
    EXPECT_TRUE(c.AcceptsParameters(otherType));
    ParametersSet missing;
    missing.Set(NewParameterDouble("Fakes", 1));
    EXPECT_FALSE(c.AcceptsParameters(missing));
    EXPECT_FALSE(c.AcceptsParameters(ParametersSet()));

    // A clone keeps its own copy of the declared inputs.
    const std::unique_ptr<CriterionBase> clone(c.Clone());
    // Emptied after cloning: if both shared one set, the clone would lose its declaration too.
    c.declaredParameters.Clear();
    EXPECT_TRUE(clone->declaredParameters.Has(kStatisticKey));
}

// Titles are appended after those already in the list, so a category's title stands at the old
// size plus its code. Two titles go in and 16 come out, which makes 14 categories, the last at
// index 2 + 13 = 15.
TEST(CriterionInfo, CategoryTitlesAreAppendedInCodeOrder) {
    std::vector<std::string> titles = {"a", "b"};
    BuildCategoryTitles(titles);
    ASSERT_EQ(titles.size(), 16u);
    EXPECT_EQ(titles[0], "a");
    EXPECT_EQ(titles[2], "Критерии нормальности");
    EXPECT_EQ(titles[2 + kCategoryScale], "Критерии однородности дисперсий(пар-ров масштаба)");
    EXPECT_EQ(titles[2 + kCategoryOneSample], "Критерии одновыборочные");
    EXPECT_EQ(titles[15], "Карты Шухарта");
}

// Both the copy constructor and the assignment must clone the fitted law, because each result
// deletes its own. A shared pointer value would be deleted twice.
TEST(TestingResult, CopiesOwnTheirFittedLaw) {
    auto original = std::make_unique<TestingResult>();
    original->statistic = Observation(0, 1.5, 2.5, 1);
    original->pValue = 0.25;
    original->exceededCriticalValues.emplace_back(1, 0.5, 0.5, 1);
    original->rejectionLevels.push_back(0.5);
    original->message = "m";
    original->failed = true;
    original->fittedLaw = new D9;

    const TestingResult copy(*original);
    TestingResult assigned;
    assigned.fittedLaw = new D9;  // replaced, not leaked
    assigned = *original;
    ASSERT_NE(copy.fittedLaw, nullptr);
    EXPECT_NE(copy.fittedLaw, original->fittedLaw);
    EXPECT_NE(assigned.fittedLaw, original->fittedLaw);
    // Destroyed before the copies are read, so a law still shared with the original would be
    // caught as a use after deletion.
    original.reset();
    // The cast gives both list elements the same type; without it the initializer list cannot be
    // deduced.
    for (const TestingResult* r : {&copy, static_cast<const TestingResult*>(&assigned)}) {
        EXPECT_DOUBLE_EQ(r->fittedLaw->Cdf(1.0), 0.8413447460685429);  // scipy.stats.norm.cdf(1.0)
        EXPECT_EQ(r->statistic.right, 2.5);
        EXPECT_EQ(r->pValue, 0.25);
        EXPECT_EQ(r->exceededCriticalValues.size(), 1u);
        EXPECT_EQ(r->rejectionLevels, std::vector<double>{0.5});
        EXPECT_EQ(r->message, "m");
        EXPECT_TRUE(r->failed);
    }

    // A result without a law copies to one without a law. The ends -1e100 and 1e100 are the
    // defaults that mean no value has been set.
    const TestingResult fresh;
    const TestingResult lawless(fresh);
    EXPECT_EQ(lawless.fittedLaw, nullptr);
    EXPECT_EQ(lawless.statistic.left, -1e100);
    EXPECT_EQ(lawless.criticalValue.right, 1e100);
    EXPECT_FALSE(lawless.failed);
}

// A statistic counts as computed unless an end is not a number, both ends are at or below -1e100,
// or both are infinite. The edge is exact: -9.9e99 passes and -1e100 does not, while +1e100
// passes. One unbounded end is allowed, since it describes a censored statistic.
TEST(TestingResult, UncomputedStatisticsAreRefused) {
    const double nan = std::nan("");
    struct Case {
        Observation s;
        bool computed;
    } cases[] = {
        {Observation(0, -1e100, -1e100, 1), false},
        {Observation(0, -1e300, -1e300, 1), false},
        {Observation(0, nan, nan, 1), false},
        {Observation(0, 1, nan, 1), false},
        {Observation(0, -1e100, 3, 1), true},  // censored: decided at both ends
        {Observation(0, -9.9e99, -9.9e99, 1), true},
        {Observation(0, 1e100, 1e100, 1), true},
        // An overflow is no statistic; a censored end may be infinite.
        {Observation(0, HUGE_VAL, HUGE_VAL, 1), false},
        {Observation(0, -HUGE_VAL, -HUGE_VAL, 1), false},
        {Observation(0, 1, HUGE_VAL, 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsStatisticComputed(c.s), c.computed) << c.s.left << " " << c.s.right;
        // Null means there is nothing to refuse and the caller may go on; otherwise the caller
        // receives a finished, failed result that it owns.
        const std::unique_ptr<TestingResult> r(RefuseUncomputedStatistic(c.s));
        EXPECT_EQ(r == nullptr, c.computed);
        if (r == nullptr) continue;
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->message, kStatisticNotComputedMessage);
        EXPECT_EQ(r->pValue, 0);
        // The refused statistic is kept in the result. The second condition is there because a
        // value that is not a number compares unequal even to itself.
        EXPECT_TRUE(Observation::SameBounds(r->statistic, c.s) || std::isnan(c.s.right));
    }
}

}  // namespace
