// The decision by percentage-point tables: the lookup by the record counts
// of the tested samples, the rule that parametric tests of means, scale,
// trend and randomness have tables for normal laws only, and the failed
// results.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "distributions/D13Logistic.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr char kStatisticKey[] = "FakeS";
// Present only when a test wants an interval; without it both ends of the statistic are equal.
constexpr char kUpperKey[] = "FakeUpper";

// Statistic from the request ("FakeS", and "FakeUpper" for an interval);
// with `fits` it hands out a fitted law.
class TableCriterion : public Criterion_QuantilesTableBased {
public:
    TableCriterion(std::string name, int group, int nonparametric, bool fits = false)
        : name_(std::move(name)), fits_(fits) {
        // The rule about normal laws depends on these two fields, so a test picks the rule by its
        // arguments and not by the criterion's name.
        info.group = group;
        info.nonparametric = nonparametric;
    }
    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new TableCriterion(*this); }
    // The request must hold kStatisticKey, which Request() below sets.
    double Statistic(ParametersSet* request) override { return request->Get(kStatisticKey)->GetDouble(); }
    // The statistic and the fitted law are produced together, so a decision that skips this call
    // has neither. A new law is handed over through fittedLaw and no pointer to it is kept here.
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override {
        ++computed;
        if (fittedLaw != nullptr) *fittedLaw = fits_ ? new D9 : nullptr;
        const double s = Statistic(request);
        Parameter* upper = request->Get(kUpperKey);
        return Observation(0, s, upper != nullptr ? upper->GetDouble() : s, 1);
    }
    int CriticalRegionKind() const override { return kRightTail; }

    int computed = 0;  // statistics computed

private:
    std::string name_;
    bool fits_;
};

// List parameters owning their elements.
class SamplesParameter : public Parameter {
public:
    // Each inner vector describes one sample by its weights, one record per weight. The number of
    // weights is therefore the record count, and their sum is the volume.
    explicit SamplesParameter(std::vector<std::vector<std::int64_t>> weightsPerSample)
        : Parameter(ParamKey::SamplesList, kParamSamplesList) {
        for (const auto& weights : weightsPerSample) {
            std::vector<Observation> records;
            // Records are numbered from 1 and placed 0.5 apart from 0: weights {2, 1} give record
            // 1 at 0 and record 2 at 0.5, that is two records with a volume of 3.
            for (std::size_t i = 0; i < weights.size(); ++i)
                records.emplace_back(static_cast<std::int32_t>(i + 1), 0.5 * i, 0.5 * i, weights[i]);
            SampleHeader header;
            header.SetTitle("X");
            header.type = SampleType::Exact;
            owned_.emplace_back(new Sample(header, records));
            list_.push_back(owned_.back().get());
        }
    }
    // Leaves the samples in place; they are freed together with the parameter by owned_.
    void Reset() override {}
    std::vector<Sample*>* GetSamples() override { return &list_; }

private:
    // Both vectors are filled in step: this one frees the samples, while list_ holds the same
    // pointers in the raw form GetSamples has to return.
    std::vector<std::unique_ptr<Sample>> owned_;
    std::vector<Sample*> list_;
};

class LawsParameter : public Parameter {
public:
    // Takes ownership of the laws, so they must come from new and appear once each. An empty
    // vector gives a list that is present but has no laws, which is not the same as a request
    // without the parameter.
    explicit LawsParameter(std::vector<Distribution*> laws)
        : Parameter(ParamKey::DistributionsList, kParamDistributionsList), list_(std::move(laws)) {
        // Reads list_ because laws has already been moved from.
        for (Distribution* law : list_) owned_.emplace_back(law);
    }
    void Reset() override {}
    DistributionsList* GetDistributions() override { return &list_; }

private:
    std::vector<std::unique_ptr<Distribution>> owned_;
    DistributionsList list_;
};

// Unit weights make the record count and the volume equal, so a test using them does not depend on
// which of the two is looked up.
std::vector<std::int64_t> Ones(int n) { return std::vector<std::int64_t>(n, 1); }

// Sets the two parameters needed by the tests here. The upper end and the laws are added
// afterwards by the tests that use them, and a request without laws is a case of its own.
ParametersSet Request(double s, std::vector<std::vector<std::int64_t>> samples) {
    ParametersSet request;
    request.Set(NewParameterDouble(kStatisticKey, s));
    request.Set(new SamplesParameter(std::move(samples)));
    return request;
}

// Right-sided one-sample rows for 10 and 20 records, two-sample rows for
// (10, 15), for the fake criteria's names.
class QuantilesTableDecision : public ::testing::Test {
protected:
    // Each name gets the same rows, so a difference between criteria in these tests comes from
    // their name, group or nonparametric flag and not from the points.
    void SetUp() override {
        const std::string one =
            "<table volumes_count=\"1\" probabilities=\"0.9 0.95 0.99\">"
            "<row volumes=\"10\" data=\"1 2 3\"/><row volumes=\"20\" data=\"2 3 4\"/></table>"
            "<table volumes_count=\"2\" probabilities=\"0.9 0.95 0.99\">"
            "<row volumes=\"10 15\" data=\"10 20 30\"/></table>";
        std::string text;
        for (const char* name : {"Criterion_T", "Criterion_Means", "Criterion_Ranks", "Criterion_Trend",
                                 "Criterion_Scale", "Criterion_Normality"})
            text += "<criterion name=\"" + std::string(name) + "\">" + one + "</criterion>";
        const std::string path = varko::test::WorkDir() + "/decision.qtx";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before LoadFile reads it.
        std::ofstream(platform::ToOsPath(path), std::ios::binary) << text;
        // The manager is shared by the whole process, so tables left by another test are dropped
        // first.
        QuantilesTablesManager::Instance()->Clear();
        ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);
    }
    // Tests that run later in the same process must not find these tables.
    void TearDown() override { QuantilesTablesManager::Destroy(); }
};

// The p-value is 1 minus the level of the first point not exceeded, and 0 once the last point is
// passed. At 10 records the points are 1 2 3 for 0.9 0.95 0.99: 2.5 passes 1 and 2 and stops at 3,
// giving 0.01, while 0.5 passes none and gives 0.1. A point has to be strictly exceeded: at 15
// records 2.5 equals the second point, so only 1.5 is listed and p is 0.05.
TEST_F(QuantilesTableDecision, WalksTheRowFoundForTheSampleSize) {
    TableCriterion criterion("Criterion_T", 0, 0);
    struct Case {
        double s;
        int n;
        double p;
        std::vector<double> exceeded;
    };
    // At 15 records the row is interpolated: 1.5 2.5 3.5.
    const Case cases[] = {{2.5, 10, 0.01, {1, 2}}, {0.5, 10, 0.1, {}},   {9, 10, 0, {1, 2, 3}},
                          {3.0, 15, 0.01, {1.5, 2.5}}, {2.5, 15, 0.05, {1.5}}, {3.5, 20, 0.01, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        ParametersSet request = Request(c.s, {Ones(c.n)});
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        ASSERT_NE(r, nullptr);
        ASSERT_FALSE(r->failed) << r->message;
        EXPECT_NEAR(r->pValue, c.p, 1e-12);
        EXPECT_EQ(r->statistic.left, c.s);
        ASSERT_EQ(r->exceededCriticalValues.size(), c.exceeded.size());
        for (std::size_t i = 0; i < c.exceeded.size(); ++i)
            EXPECT_DOUBLE_EQ(r->exceededCriticalValues[i].left, c.exceeded[i]);
    }
}

// 20 records whose weights sum to 25: the row of 20, not 25 (which would be
// interpolated to 2.5 3.5 4.5 and give p = 0.05 at s = 3.5).
TEST_F(QuantilesTableDecision, SizesAreRecordCountsNotVolumes) {
    TableCriterion criterion("Criterion_T", 0, 0);
    std::vector<std::int64_t> weights = Ones(20);
    for (int i = 0; i < 5; ++i) weights[i] = 2;
    ParametersSet request = Request(3.5, {weights});
    const std::unique_ptr<TestingResult> r(criterion.Test(&request));
    ASSERT_FALSE(r->failed) << r->message;
    EXPECT_NEAR(r->pValue, 0.01, 1e-12);

    // Two samples are looked up by the pair of their counts. The row (10, 15) holds 10 20 30, so
    // 25 passes two points and stops at the one for 0.99.
    ParametersSet two = Request(25, {Ones(10), Ones(15)});
    const std::unique_ptr<TestingResult> r2(criterion.Test(&two));
    ASSERT_FALSE(r2->failed) << r2->message;
    EXPECT_NEAR(r2->pValue, 0.01, 1e-12);
}

TEST_F(QuantilesTableDecision, FailsWithTheStatisticWhenNoTableOrNoPointsAnswer) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int64_t>> samples;
        const char* message;
    };
    // The cases are an unknown name, a name differing only in letter case, a size below the first
    // row, a size just above the last one, and three samples where rows exist for one and two.
    // Nothing is extrapolated: 21 records fail although the row of 20 is next to them.
    const Case cases[] = {
        {"Criterion_Unknown", {Ones(10)}, kNoQuantilesTableMessage},
        {"criterion_t", {Ones(10)}, kNoQuantilesTableMessage},
        {"Criterion_T", {Ones(5)}, kNoQuantilesForSizesMessage},
        {"Criterion_T", {Ones(21)}, kNoQuantilesForSizesMessage},
        {"Criterion_T", {Ones(10), Ones(10), Ones(10)}, kNoQuantilesForSizesMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableCriterion criterion(c.name, 0, 0, true);
        ParametersSet request = Request(1.25, c.samples);
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->pValue, 0);
        EXPECT_EQ(r->statistic.left, 1.25);
        // These samples are small, so the statistic is computed and kept even though no row can
        // decide it.
        EXPECT_EQ(r->statistic.right, 1.25);
        EXPECT_TRUE(r->exceededCriticalValues.empty());
        EXPECT_NE(r->fittedLaw, nullptr);  // the fitted law travels with a failed result too
    }
}

// Beyond 5000 records in all a statistic that no row could decide is not
// computed: on a large sample it may take long (a quadratic one for
// minutes). A law the tables do not hold still shows its statistic.
TEST_F(QuantilesTableDecision, LargeSamplesWithoutARowFailWithoutTheStatistic) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int64_t>> samples;
        const char* message;
        bool computed;
    };
    // The limit applies to the sum of the record counts: 2500 and 2501 together pass it though
    // neither does alone. Exactly 5000 is still within it, so that statistic is computed before
    // the lookup fails.
    const Case cases[] = {
        {"Criterion_Unknown", {Ones(5001)}, kNoQuantilesTableMessage, false},
        {"Criterion_T", {Ones(5001)}, kNoQuantilesForSizesMessage, false},
        {"Criterion_T", {Ones(2500), Ones(2501)}, kNoQuantilesForSizesMessage, false},
        {"Criterion_T", {Ones(5000)}, kNoQuantilesForSizesMessage, true},
        {"Criterion_Means", {Ones(5001)}, kOnlyNormalTablesMessage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.samples.size()));
        // Group 2 brings Criterion_Means under the rule about normal laws. Its request has no
        // laws, so it is refused for that reason, and the statistic is computed despite the 5001
        // records.
        TableCriterion criterion(c.name, std::string(c.name) == "Criterion_Means" ? 2 : 0, 0, true);
        ParametersSet request = Request(1.25, c.samples);
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(criterion.computed, c.computed ? 1 : 0);
        EXPECT_EQ(IsStatisticComputed(r->statistic), c.computed);
        // The fitted law comes from the same call as the statistic, so skipping one leaves out the
        // other.
        EXPECT_EQ(r->fittedLaw != nullptr, c.computed);
    }
}

TEST_F(QuantilesTableDecision, ParametricTestsOfMeansScaleAndTrendNeedNormalLaws) {
    // kNone leaves the list out of the request and kEmpty adds one without laws. The two are
    // decided differently: for Criterion_Means the missing list is refused and the empty one
    // accepted.
    enum Laws { kNone, kEmpty, kNormal, kNormalAndLogistic };
    struct Case {
        const char* name;
        int group;
        int nonparametric;
        Laws laws;
        bool decided;
    };
    // With nonparametric 0, groups 2, 3 and 10 need normal laws; groups 0 and 1 are decided
    // whatever the laws. With nonparametric 1 the rule is lifted for groups 2 and 10 as well.
    const Case cases[] = {
        {"Criterion_Means", 2, 0, kNormalAndLogistic, false},
        {"Criterion_Means", 2, 0, kNone, false},
        {"Criterion_Means", 2, 0, kNormal, true},
        {"Criterion_Means", 2, 0, kEmpty, true},
        {"Criterion_Scale", 3, 0, kNormalAndLogistic, false},
        {"Criterion_Trend", 10, 0, kNone, false},
        {"Criterion_Ranks", 2, 1, kNormalAndLogistic, true},
        {"Criterion_Ranks", 10, 1, kNone, true},
        {"Criterion_Normality", 0, 0, kNone, true},
        {"Criterion_Normality", 1, 0, kNormalAndLogistic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " law case " + std::to_string(c.laws));
        TableCriterion criterion(c.name, c.group, c.nonparametric);
        // The row (10, 15) has points for each name used here, so a refusal can come only from the
        // laws. Where the test is decided, 25 lies between 20 and 30 and gives 0.01.
        ParametersSet request = Request(25, {Ones(10), Ones(15)});
        if (c.laws == kEmpty) request.Set(new LawsParameter({}));
        // A shifted and scaled normal law still reports the normal law's name.
        if (c.laws == kNormal)
            request.Set(new LawsParameter({new D9, new DShift(new DScale(new D9, 2.0, 0), 1.0, 0)}));
        // One law that is not normal is enough for a refusal, even next to a normal one.
        if (c.laws == kNormalAndLogistic) request.Set(new LawsParameter({new D9, new D13}));
        const std::unique_ptr<TestingResult> r(criterion.Test(&request));
        EXPECT_EQ(r->failed, !c.decided);
        if (c.decided) {
            EXPECT_NEAR(r->pValue, 0.01, 1e-12);
        } else {
            EXPECT_EQ(r->message, kOnlyNormalTablesMessage);
            EXPECT_EQ(r->statistic.left, 25);
        }
    }
}

// [1.5, 2.5] at 10 records: p = 0.05 at the lower end and 0.01 at the upper
// one; the result has their mean and a default statistic.
TEST_F(QuantilesTableDecision, IntervalStatisticTakesTheMeanOfTheEndPValues) {
    TableCriterion criterion("Criterion_T", 0, 0);
    ParametersSet request = Request(1.5, {Ones(10)});
    request.Set(NewParameterDouble(kUpperKey, 2.5));
    const std::unique_ptr<TestingResult> r(criterion.Test(&request));
    ASSERT_FALSE(r->failed) << r->message;
    // The mean is 0.03, which no single walk along this row can give, so a decision by one end
    // alone would not pass.
    EXPECT_NEAR(r->pValue, (0.05 + 0.01) / 2, 1e-12);
    EXPECT_EQ(r->statistic.left, Observation().left);
    EXPECT_EQ(r->statistic.right, Observation().right);
}

// At sizes off the table (30 records, rows end at 20) the missing points are
// the reason given: a statistic of tabled coefficients has none there.
TEST_F(QuantilesTableDecision, AStatisticThatCouldNotBeComputedGetsNoVerdict) {
    TableCriterion criterion("Criterion_T", 0, 0, true);
    for (const int n : {10, 30}) {
        // Both values mean that there is no statistic. Since -1e100 is finite, a check for
        // finiteness alone would let it through, and at 10 records it would pass no point and read
        // as p = 0.1.
        for (const double s : {-1e100, std::nan("")}) {
            ParametersSet request = Request(s, {Ones(n)});
            const std::unique_ptr<TestingResult> r(criterion.Test(&request));
            EXPECT_TRUE(r->failed);
            // The missing row is reported ahead of the missing statistic, so the same two values
            // give a different message at 30 records than at 10.
            EXPECT_EQ(r->message, n == 10 ? kStatisticNotComputedMessage : kNoQuantilesForSizesMessage);
            EXPECT_EQ(r->pValue, 0);
            EXPECT_NE(r->fittedLaw, nullptr);
        }
    }
}

}  // namespace
