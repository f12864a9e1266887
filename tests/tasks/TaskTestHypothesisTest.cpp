// The two hypothesis-test tasks: the table test with its small-sample rules,
// recognised by run-time type, and the test against simulated statistics,
// which matches criteria, observed statistics and simulated samples by index.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "criteria/randomness/RandomnessCriteria.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "tasks/TaskTestHypothesis.h"
#include "tasks/TaskTestHypothesisByDistr.h"
#include "tests/criteria/FakeCriteria.h"
#include "tests/criteria/randomness/RandomnessTestSupport.h"

namespace {

// A criterion of one of the fifteen classes whose own decision is a fixed,
// successful result, so that only the rules can change it.
template <class C>
class Scripted : public C {
public:
    // The task works on clones, so this must return the scripted class again; a plain C would run
    // its real test and the fixed result would be lost.
    CriterionBase* Clone() const override { return new Scripted<C>; }
    TestingResult* Test(ParametersSet*) override {
        auto* r = new TestingResult;
        // 1.25 and 0.375 are exact in binary, so the tests can compare them with EXPECT_EQ.
        r->statistic = Observation(0, 1.25, 1.25, 1);
        r->pValue = 0.375;
        // Not zero, so that a rule resetting the code to 0 can be told from one that leaves it
        // alone.
        r->errorCode = 7;
        r->message = "own";
        return r;
    }
};

// The same fixed result from a class outside the table that merely carries
// a listed class's name.
class NamedLikeCoxStuart : public crittest::FakeCriterion {
public:
    // The fake declares a parameter the requests here lack. Without the Clear the task would not
    // run it and would leave a null entry instead of a result.
    NamedLikeCoxStuart() : FakeCriterion("Criterion_CoxStuartMean") { declaredParameters.Clear(); }
    CriterionBase* Clone() const override { return new NamedLikeCoxStuart; }
    // Only the result is borrowed from the scripted class; the object the task sees is still
    // unrelated to Criterion_CoxStuartMean by type.
    TestingResult* Test(ParametersSet* request) override { return Scripted<Criterion_CoxStuartMean>().Test(request); }
};

enum class Law { kNormal, kShiftedScaledNormal, kOther };

Distribution* NewLaw(Law law) {
    switch (law) {
        case Law::kNormal:
            return new D9;
        case Law::kShiftedScaledNormal:
            // A normal law inside two wrappers. The rules must look through both to find D9, as
            // the rows with this law expect them not to fire.
            return new DShift(new DScale(new D9, 2.5, 1), -4, 1);
        case Law::kOther:
            return new D1;
    }
    return nullptr;
}

// A request of one criterion, the size n and the law; the sample itself
// is only there for the criteria that read it.
std::unique_ptr<ParametersSet> Request(CriteriaVector* criteria, int n, Law law, std::vector<double> values = {}) {
    // Without given values the sample is a fixed wave with a slight upward trend, the same on each
    // run: it starts 0, then about 1.002 for i = 1. At least one value is made even when n is 0.
    if (values.empty())
        for (int i = 0; i < std::max(n, 1); ++i) values.push_back(std::sin(1.7 * i) + 0.01 * i);
    auto request = std::make_unique<ParametersSet>(randomness_test::Request(randomness_test::Exact(values)));
    request->Set(new ParameterCriteriaList("CriteriaList", criteria));
    // The rules take the size from the first entry here, not from the length of the sample. The 5
    // is a decoy: read by mistake, it would make the row "CoxStuartMean 100" fire, since 5 is
    // below 100.
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{n, 5}));
    // D1 in second place is a decoy in the same way: a rule that looked at it would fire for the
    // normal rows of Moran or HsuH as well.
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{NewLaw(law), new D1}));
    return request;
}

// The set owns what it holds; results and criteria only point into it, so they must not be used
// once the set is reset or deleted.
struct Taken {
    std::unique_ptr<ParametersSet> set;
    std::vector<TestingResult*>* results;
    CriteriaVector* criteria;
};

// The result is taken straight after Start without waiting, so the task has to do all its work
// inside Start. The set is dereferenced unchecked: a task without a result crashes here instead of
// failing an expectation.
Taken StartAndTake(TaskTestHypothesis& task) {
    EXPECT_EQ(task.Start(), 1);
    Taken t{std::unique_ptr<ParametersSet>(task.GetResult()), nullptr, nullptr};
    t.results = t.set->Get("TestingResultList")->GetTestingResults();
    t.criteria = t.set->Get("CriteriaList")->GetCriteria();
    return t;
}

// The message a rule writes into the result, saying that no table of percentage points was found
// for the criterion. It is compared as a whole, so a change of wording in the task must be
// repeated here.
constexpr char kUndecided[] = "Не найдена таблица процентных точек для данного критерия";

}  // namespace

// Pairs of rows stand on both sides of each bound: a criterion with bound 100 fires at 99 and not
// at 100. Six classes, from Moran to WaldWolfowitzRank, also fire for a law other than normal at a
// sufficient size, while CoxStuartDisp and Bartels accept any law there. The two FosterStuart
// classes and WaldWolfowitzSerial fire even at 100000.
TEST(TaskTestHypothesis, SmallSampleRulesFireBelowTheirBoundsAndForLawsOtherThanNormal) {
    using Make = std::function<CriterionBase*()>;
    struct Row {
        const char* what;
        Make make;
        int n;
        Law law;
        bool fires;
    };
    // The typed null pointer only tells the lambda which class C is and is never dereferenced.
    // Each call of the maker creates a new criterion, since the request it goes into takes it
    // over.
    auto make = []<class C>(C*) -> Make { return [] { return new Scripted<C>; }; };
    // Far above each bound in the table, so a row of this size that fires does so for its law or
    // its class, not for its size.
    const int kLarge = 100000;
    // The listed classes appear as Scripted<C>, which derives from C, so the rules have to accept
    // derived classes; a comparison of exact types would miss them. The last two rows have size 3
    // and a law other than normal, where a rule matching by name would fire.
    const std::vector<Row> rows = {
        {"CoxStuartMean 99", make((Criterion_CoxStuartMean*)nullptr), 99, Law::kNormal, true},
        {"CoxStuartMean 100", make((Criterion_CoxStuartMean*)nullptr), 100, Law::kNormal, false},
        {"CoxStuartDisp 99", make((Criterion_CoxStuartDisp*)nullptr), 99, Law::kOther, true},
        {"CoxStuartDisp 100, any law", make((Criterion_CoxStuartDisp*)nullptr), 100, Law::kOther, false},
        {"Bartels 9", make((Criterion_Bartels*)nullptr), 9, Law::kNormal, true},
        {"Bartels 10", make((Criterion_Bartels*)nullptr), 10, Law::kOther, false},
        {"InversionNorm 29", make((Criterion_InversionNorm*)nullptr), 29, Law::kNormal, true},
        {"InversionNorm 30", make((Criterion_InversionNorm*)nullptr), 30, Law::kNormal, false},
        {"Klotz 19", make((Criterion_RankDispKlotz*)nullptr), 19, Law::kNormal, true},
        {"Klotz 20", make((Criterion_RankDispKlotz*)nullptr), 20, Law::kNormal, false},
        {"Savage 28", make((Criterion_RankDispSavage*)nullptr), 28, Law::kNormal, true},
        {"Savage 29", make((Criterion_RankDispSavage*)nullptr), 29, Law::kNormal, false},
        {"Moran 39", make((Criterion_Moran*)nullptr), 39, Law::kNormal, true},
        {"Moran 40 shifted, scaled normal", make((Criterion_Moran*)nullptr), 40, Law::kShiftedScaledNormal, false},
        {"Moran 40 other law", make((Criterion_Moran*)nullptr), 40, Law::kOther, true},
        {"HsuH 29", make((Criterion_HsuH*)nullptr), 29, Law::kNormal, true},
        {"HsuH 30", make((Criterion_HsuH*)nullptr), 30, Law::kNormal, false},
        {"HsuH other law", make((Criterion_HsuH*)nullptr), kLarge, Law::kOther, true},
        {"DuforRoy 16", make((Criterion_DuforRoy*)nullptr), 16, Law::kNormal, true},
        {"DuforRoy 17", make((Criterion_DuforRoy*)nullptr), 17, Law::kShiftedScaledNormal, false},
        {"DuforRoy other law", make((Criterion_DuforRoy*)nullptr), kLarge, Law::kOther, true},
        {"WaldWolfowitzParam 19", make((Criterion_WaldWolfowitzParam*)nullptr), 19, Law::kNormal, true},
        {"WaldWolfowitzParam 20", make((Criterion_WaldWolfowitzParam*)nullptr), 20, Law::kNormal, false},
        {"WaldWolfowitzParam other law", make((Criterion_WaldWolfowitzParam*)nullptr), kLarge, Law::kOther, true},
        {"Autocorrelation 31", make((Criterion_Autocorrelation*)nullptr), 31, Law::kNormal, true},
        {"Autocorrelation 32", make((Criterion_Autocorrelation*)nullptr), 32, Law::kNormal, false},
        {"Autocorrelation other law", make((Criterion_Autocorrelation*)nullptr), kLarge, Law::kOther, true},
        {"WaldWolfowitzRank 10", make((Criterion_WaldWolfowitzRank*)nullptr), 10, Law::kNormal, true},
        {"WaldWolfowitzRank 11", make((Criterion_WaldWolfowitzRank*)nullptr), 11, Law::kShiftedScaledNormal, false},
        {"WaldWolfowitzRank other law", make((Criterion_WaldWolfowitzRank*)nullptr), kLarge, Law::kOther, true},
        {"FosterStuartMean", make((Criterion_FosterStuartMean*)nullptr), kLarge, Law::kNormal, true},
        {"FosterStuartDisp", make((Criterion_FosterStuartDisp*)nullptr), kLarge, Law::kNormal, true},
        {"WaldWolfowitzSerial", make((Criterion_WaldWolfowitzSerial*)nullptr), kLarge, Law::kNormal, true},
        {"a class outside the table", make((Criterion_HsuG*)nullptr), 3, Law::kOther, false},
        {"another class under a listed name", [] { return new NamedLikeCoxStuart; }, 3, Law::kOther, false},
    };
    // Three values are enough for each row because the scripted criteria never read the sample;
    // only the size in the request changes, so rows of 100000 cost nothing.
    for (const Row& row : rows) {
        // The task tests on its own clone of the request.
        TaskTestHypothesis task(Request(new CriteriaVector{row.make()}, row.n, row.law, {1, 2, 3}).get());
        Taken t = StartAndTake(task);
        ASSERT_EQ(t.results->size(), 1u) << row.what;
        const TestingResult* r = (*t.results)[0];
        ASSERT_NE(r, nullptr) << row.what;
        EXPECT_EQ(r->failed, row.fires) << row.what;
        EXPECT_EQ(r->message, row.fires ? kUndecided : "own") << row.what;
        // A rule that fires replaces the criterion's code 7 with 0, together with the flag and the
        // message.
        EXPECT_EQ(r->errorCode, row.fires ? 0 : 7) << row.what;
        // The rest stays as the criterion's decision made it.
        EXPECT_EQ(r->statistic.left, 1.25) << row.what;
        EXPECT_EQ(r->pValue, 0.375) << row.what;
    }
}

// The same boundary with the real criterion, whose statistic and p-value must survive the rule: at
// 99 only the failure flag and the message differ from its own decision, at 100 nothing does.
TEST(TaskTestHypothesis, CoxStuartOf99ObservationsKeepsItsStatisticAndOf100ItsOwnDecision) {
    for (int n : {99, 100}) {
        auto request = Request(new CriteriaVector{new Criterion_CoxStuartMean}, n, Law::kNormal);
        TaskTestHypothesis task(request.get());
        Taken t = StartAndTake(task);
        const TestingResult* r = (*t.results)[0];
        ASSERT_NE(r, nullptr);
        Criterion_CoxStuartMean direct;
        // The reference decision, made from the same request outside the task. It must succeed by
        // itself, otherwise the failure at 99 could not be put down to the rule.
        const std::unique_ptr<TestingResult> own(direct.Test(request.get()));
        ASSERT_FALSE(own->failed);
        EXPECT_EQ(r->statistic.left, direct.Statistic(request.get())) << n;
        EXPECT_EQ(r->pValue, own->pValue) << n;
        EXPECT_EQ(r->failed, n == 99);
        EXPECT_EQ(r->message, n == 99 ? kUndecided : own->message);
    }
}

// A skipped criterion keeps its place as a null entry, so result i still belongs to criterion i;
// readers of the list must check for null.
TEST(TaskTestHypothesis, CriteriaThatRefuseTheRequestLeaveNullEntriesInPlace) {
    // The fake declares "FakeS", which the request lacks: it is not run.
    auto* criteria = new CriteriaVector{new Scripted<Criterion_HsuG>, new crittest::FakeCriterion,
                                        new Scripted<Criterion_CoxStuartMean>};
    // Size 200 lies above the CoxStuartMean bound of 100, so the third result keeps the message
    // "own".
    auto request = Request(criteria, 200, Law::kNormal);
    // On the heap, because the task has to be deleted below while a result set taken from it is
    // still in use.
    auto* task = new TaskTestHypothesis(request.get());
    Taken t = StartAndTake(*task);
    ASSERT_EQ(t.results->size(), 3u);
    ASSERT_EQ(t.criteria->size(), 3u);
    EXPECT_NE((*t.results)[0], nullptr);
    EXPECT_EQ((*t.results)[1], nullptr);
    ASSERT_NE((*t.results)[2], nullptr);
    EXPECT_EQ((*t.results)[2]->message, "own");
    // The returned list names the task's own criteria, in the same order.
    const CriteriaVector& own = *task->GetParameters()->Get("CriteriaList")->GetCriteria();
    // The vectors hold pointers, so equality means the very same criterion objects, not clones of
    // them.
    EXPECT_EQ(*t.criteria, own);
    EXPECT_EQ((*t.criteria)[1]->GetName(), "Criterion_Fake");
    // A holder that resets the shared list before deleting its set, and one
    // that outlives the task: each criterion and result is freed once (the
    // sanitizer build checks).
    std::unique_ptr<ParametersSet> second(task->GetResult());
    // Once reset, this set no longer refers to the criteria, and deleting it must not free them:
    // the task and the second set still use them.
    t.set->Get("CriteriaList")->Reset();
    t.set.reset();
    delete task;
    // Both holders are gone by now, so the second set alone has to keep the criteria and the
    // results alive.
    EXPECT_EQ(second->Get("CriteriaList")->GetCriteria()->size(), 3u);
    EXPECT_EQ((*second->Get("TestingResultList")->GetTestingResults())[2]->message, "own");
}

// Before Start there is no result set at all; after it there is one, with two empty lists. The
// request is a temporary that dies with the declaration of the task, so the task cannot rely on
// the caller's set.
TEST(TaskTestHypothesis, AnEmptyListGivesNoResultsAndNoResultBeforeStart) {
    TaskTestHypothesis task(Request(new CriteriaVector, 10, Law::kNormal).get());
    EXPECT_EQ(task.GetResult(), nullptr);
    Taken t = StartAndTake(task);
    EXPECT_TRUE(t.results->empty());
    EXPECT_TRUE(t.criteria->empty());
}

// The samples differ in size and range, so a wrong pairing changes the p-value: 25 against the
// first sample would give 0, not 3/5.
TEST(TaskTestHypothesisByDistr, CriterionIIsDecidedWithObservationIAndSampleI) {
    // Right-tailed: p is the share of simulated values at or above s.
    auto* criteria = new CriteriaVector{new crittest::FakeCriterion("A"), new crittest::FakeCriterion("B"),
                                        new crittest::FakeCriterion("C"), new crittest::FakeCriterion("D")};
    std::vector<Sample*>* samples = new std::vector<Sample*>{
        randomness_test::NewSample(randomness_test::Exact({1, 2, 3, 4})),
        randomness_test::NewSample(randomness_test::Exact({10, 20, 30, 40, 50})),
        randomness_test::NewSample(randomness_test::Exact({0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5})),
    };
    ParametersSet request;
    request.Set(new ParameterCriteriaList("CriteriaList", criteria));
    request.Set(new ParameterSamplesList("ReturnSamplesList", samples));
    // Three observations for four criteria: the last has no statistic.
    request.AddObservations("CriteriaStatisticsList",
                            new std::vector<Observation>{{0, 3, 3, 1}, {0, 25, 25, 1}, {0, 6, 6, 1}});
    TaskTestHypothesisByDistr task(&request);
    Taken t = StartAndTake(task);
    ASSERT_EQ(t.results->size(), 4u);
    // For A the values 3 and 4 reach s = 3, a tie included, giving 2 of 4. For B 30, 40 and 50
    // reach 25, giving 3 of 5. For C 6.5 and 7.5 reach 6, giving 2 of 8.
    const double expected[] = {2.0 / 4, 3.0 / 5, 2.0 / 8};
    for (int i = 0; i < 3; ++i) {
        const TestingResult* r = (*t.results)[i];
        ASSERT_NE(r, nullptr) << i;
        EXPECT_FALSE(r->failed) << i;
        EXPECT_DOUBLE_EQ(r->pValue, expected[i]) << i;
    }
    // D has neither an observation nor a sample at index 3. It gets a result marked as failed, not
    // the null entry that the table test leaves for a criterion it cannot run.
    ASSERT_NE((*t.results)[3], nullptr);
    EXPECT_TRUE((*t.results)[3]->failed);
    // The table rules do not apply here: a table-rule class keeps its decision.
    auto* ruled = new CriteriaVector{new Scripted<Criterion_FosterStuartMean>};
    ParametersSet second;
    second.Set(new ParameterCriteriaList("CriteriaList", ruled));
    second.Set(new ParameterSamplesList("ReturnSamplesList", new std::vector<Sample*>{
        randomness_test::NewSample(randomness_test::Exact({-1, 0, 1, 2}))}));
    second.AddObservations("CriteriaStatisticsList", new std::vector<Observation>{{0, 1, 1, 1}});
    TaskTestHypothesisByDistr again(&second);
    Taken u = StartAndTake(again);
    EXPECT_FALSE((*u.results)[0]->failed);
}
