// Batch testing with fake criteria that report what their pair's set held.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/EstimateAndTestAll.h"
#include "distributions/D9Normal.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tests/criteria/FakeCriteria.h"
#include "transforms/ListParameters.h"

namespace {

// What one call of Test saw in its set.
struct Seen {
    int criterion;
    Sample* sample;
    Distribution* law;
    std::size_t samplesInList, lawsInList;
    int estimationMethod;
    GroupingSettings* grouping;
};

// Declares the four keys of a pair's set (the grouping settings only when
// asked), records what it sees and answers a result whose statistic is its
// own number; optionally no result at all. It changes the options it is
// given, as a criterion that estimates may.
class BatchCriterion : public CriterionBase {
public:
    BatchCriterion(int number, std::vector<Seen>* log, bool declaresGrouping, bool answers = true)
        : number_(number), log_(log), answers_(answers) {
        for (const char* key : {"SamplesList", "DistributionsList", "StatisticOptions"})
            declaredParameters.Set(NewParameterInt(key, 0));
        if (declaresGrouping) declaredParameters.Set(NewParameterInt("GroupingSettings", 0));
    }
    std::string GetName() const override { return "Criterion_Batch" + std::to_string(number_); }
    CriterionBase* Clone() const override { return new BatchCriterion(*this); }
    double Statistic(ParametersSet*) override { return number_; }
    int CriticalRegionKind() const override { return kRightTail; }
    TestingResult* Test(ParametersSet* request) override {
        StatOpt* options = request->GetStatisticOptions("StatisticOptions");
        log_->push_back({number_, request->GetSampleAt("SamplesList", 0), request->GetDistributionAt("DistributionsList", 0),
                         request->Get("SamplesList")->GetSamples()->size(),
                         request->Get("DistributionsList")->GetDistributions()->size(), options->est_meth,
                         request->GetGroupingSettings("GroupingSettings")});
        options->est_meth += 100;
        if (!answers_) return nullptr;
        auto* result = new TestingResult;
        result->statistic = Observation(0, number_, number_, 1);
        return result;
    }

private:
    int number_;
    std::vector<Seen>* log_;
    bool answers_;
};

struct Inputs {
    Inputs() {
        for (double first : {1.0, 2.0}) samples.push_back(crittest::SimulatedStatistics({first, first + 1}));
        for (int j = 0; j < 3; ++j) laws.push_back(new D9);
        options.est_meth = 2;
        base.Set(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{crittest::SimulatedStatistics({9})}));
        base.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9, new D9}));
        base.Set(new ParameterStatisticOptions("StatisticOptions", new StatOpt));
        base.Set(NewParameterInt("EstimateByGroupedSample", 1));
    }
    ~Inputs() {
        for (Sample* s : samples) delete s;
        for (Distribution* d : laws) delete d;
    }
    std::vector<Sample*> samples;
    std::vector<Distribution*> laws;
    StatOpt options;
    GroupingSettings grouping;
    ParametersSet base;
};

void Free(std::vector<TestingResult*>& results) {
    for (TestingResult* r : results) delete r;
}

TEST(EstimateAndTestAll, EveryPairInOrderWithItsOwnSet) {
    Inputs in;
    in.base.Set(new ParameterGroupingSettings("GroupingSettings", new GroupingSettings(3, 5)));
    std::vector<Seen> seen;
    BatchCriterion first(1, &seen, true), second(2, &seen, false);
    std::vector<TestingResult*> results =
        EstimateAndTestAll({&first, &second}, in.laws, in.samples, in.options, in.base, in.grouping);

    ASSERT_EQ(results.size(), 12u);
    ASSERT_EQ(seen.size(), 12u);
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t k = 0; k < 2; ++k) {
                const std::size_t at = (i * 3 + j) * 2 + k;
                ASSERT_NE(results[at], nullptr);
                EXPECT_EQ(results[at]->statistic.left, static_cast<double>(k + 1)) << at;
                EXPECT_EQ(seen[at].criterion, static_cast<int>(k + 1)) << at;
                EXPECT_EQ(seen[at].sample, in.samples[i]) << at;
                EXPECT_EQ(seen[at].law, in.laws[j]) << at;
                EXPECT_EQ(seen[at].samplesInList, 1u) << at;
                EXPECT_EQ(seen[at].lawsInList, 1u) << at;
                EXPECT_EQ(seen[at].grouping, &in.grouping) << at;
                // A fresh copy for every pair; the pair's criteria share it.
                EXPECT_EQ(seen[at].estimationMethod, k == 0 ? 2 : 102) << at;
            }
        }
    }
    // Second sample, third law, first criterion.
    EXPECT_EQ(seen[10].sample, in.samples[1]);
    EXPECT_EQ(seen[10].law, in.laws[2]);
    EXPECT_EQ(seen[10].criterion, 1);
    Free(results);

    // The caller's objects are alive and untouched (the sanitizer build
    // would see a freed one); the base set too.
    EXPECT_EQ(in.options.est_meth, 2);
    EXPECT_EQ(in.samples[1]->xa(0), 2.0);
    EXPECT_EQ(in.laws[2]->Cdf(0), 0.5);
    EXPECT_EQ(in.grouping.Type(), 3);
    EXPECT_NE(in.base.GetDistributionAt("DistributionsList", 1), nullptr);
    EXPECT_EQ(in.base.GetSampleAt("SamplesList", 0)->xa(0), 9.0);
    EXPECT_EQ(in.base.GetGroupingSettings("GroupingSettings")->Type(), 3);
    EXPECT_EQ(in.base.GetStatisticOptions("StatisticOptions")->est_meth, StatOpt().est_meth);
}

TEST(EstimateAndTestAll, RefusedAndSilentCriteriaKeepTheirPlaces) {
    Inputs in;  // no "GroupingSettings" in the base set
    std::vector<Seen> seen;
    BatchCriterion needsGrouping(1, &seen, true), silent(2, &seen, false, false), plain(3, &seen, false);
    std::vector<TestingResult*> results = EstimateAndTestAll({&needsGrouping, &silent, &plain}, {in.laws[0]},
                                                             in.samples, in.options, in.base, in.grouping);
    ASSERT_EQ(results.size(), 6u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TestingResult* refused = results[i * 3];
        ASSERT_NE(refused, nullptr);
        EXPECT_TRUE(refused->failed);
        EXPECT_EQ(refused->errorCode, 1);
        EXPECT_EQ(refused->message, "Заданы не все параметры критерия, или параметры заданы неверно.");
        EXPECT_EQ(results[i * 3 + 1], nullptr);
        ASSERT_NE(results[i * 3 + 2], nullptr);
        EXPECT_EQ(results[i * 3 + 2]->statistic.left, 3);
    }
    // The set is not given the grouping settings it lacked.
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) EXPECT_EQ(s.grouping, nullptr);
    Free(results);

    for (auto empty : {EstimateAndTestAll({}, in.laws, in.samples, in.options, in.base, in.grouping),
                       EstimateAndTestAll({&plain}, {}, in.samples, in.options, in.base, in.grouping),
                       EstimateAndTestAll({&plain}, in.laws, {}, in.options, in.base, in.grouping)})
        EXPECT_TRUE(empty.empty());
}

// The step is told each test's end with the count; answering false ends the
// batch there, across pairs, with the results made so far.
TEST(EstimateAndTestAll, AStepThatAnswersFalseEndsTheBatch) {
    Inputs in;
    std::vector<Seen> seen;
    BatchCriterion first(1, &seen, false), second(2, &seen, false);
    std::vector<std::pair<int, int>> steps;
    std::vector<TestingResult*> results =
        EstimateAndTestAll({&first, &second}, in.laws, in.samples, in.options, in.base, in.grouping,
                           [&](int done, int total) {
                               steps.emplace_back(done, total);
                               return done < 3;
                           });
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 12}, {2, 12}, {3, 12}}));
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2]->statistic.left, 1);  // the second law's first criterion
    Free(results);
}

}  // namespace
