// What every decision does before and around the criterion's own work: a
// sample holding a value that is not a number is refused before any
// statistic, a statistic that is not finite gets no verdict, and nothing a
// statistic or a law throws leaves Test.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "distributions/Guarded.h"
#include "params/ParameterKeys.h"
#include "tests/criteria/FakeCriteria.h"
#include "transforms/ListParameters.h"

using namespace crittest;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

constexpr char kThrowKey[] = "FakeThrow";

// What the statistic of the fakes throws, by the request's "FakeThrow".
void ThrowAsAsked(ParametersSet* request) {
    Parameter* p = request->Get(kThrowKey);
    if (p == nullptr) return;
    if (p->GetInt() == 1) throw FloatingPointFault("ф.р. не определена в точке nan");
    throw std::bad_alloc();
}

// The normal law, whose distribution function faults everywhere.
class FaultingLaw : public D9 {
public:
    Distribution* Clone() const override { return new FaultingLaw; }
    double Cdf(double) const override { throw FloatingPointFault("ф.р. не определена"); }
};

class LawCriterion : public FakeCriterion {
public:
    explicit LawCriterion(bool faultingLaw = false)
        : FakeCriterion("Criterion_Fake", kRightTail, true, /*fits=*/true), faultingLaw_(faultingLaw) {}
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override {
        ThrowAsAsked(request);
        return FakeCriterion::StatisticValue(request, fittedLaw);
    }
    Distribution* LimitingLaw(ParametersSet* request) override {
        if (!faultingLaw_) return FakeCriterion::LimitingLaw(request);
        return new FaultingLaw;
    }

private:
    bool faultingLaw_;
};

// No table is loaded under its name: a statistic that reaches the lookup
// fails with "no table", one refused before it fails otherwise.
class TableCriterion : public Criterion_QuantilesTableBased {
public:
    std::string GetName() const override { return "Criterion_FakeGuardedTable"; }
    CriterionBase* Clone() const override { return new TableCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        ++statisticCalls;
        ThrowAsAsked(request);
        return request->Get(kStatisticKey)->GetDouble();
    }
    int CriticalRegionKind() const override { return kRightTail; }
    int statisticCalls = 0;
};

// The request of the fakes with a "SamplesList" owning samples of the values
// (an inner pair is one interval record).
ParametersSet RequestWithSamples(double s, const std::vector<std::vector<Observation>>& samples) {
    ParametersSet request = Request(s);
    auto* list = new std::vector<Sample*>;
    for (const std::vector<Observation>& records : samples) {
        SampleHeader header;
        header.SetTitle("X");
        header.type = SampleType::Segment;
        list->push_back(new Sample(header, records));
    }
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    return request;
}

Observation Exact(double x) { return Observation(1, x, x, 1); }

void ExpectFailed(const TestingResult* r, const char* message) {
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->failed);
    EXPECT_EQ(r->message, message);
    EXPECT_EQ(r->errorCode, 0);
    EXPECT_EQ(r->pValue, 0);
    EXPECT_TRUE(r->rejectionLevels.empty());
}

TEST(GuardedDecision, SampleHoldingNotANumberIsRefusedBeforeAnyStatistic) {
    const std::vector<std::vector<std::vector<Observation>>> requests = {
        {{Exact(1), Exact(kNaN), Exact(3)}},
        {{Exact(1), Exact(2)}, {Exact(3), Exact(kNaN)}},  // the second sample
        {{Exact(1), Observation(2, 2, kNaN, 1)}},         // an interval's right bound
        {{Observation(1, kNaN, 5, 1)}},
    };
    for (const auto& samples : requests) {
        LawCriterion byLaw;
        TableCriterion byTable;
        for (CriterionBase* criterion : std::vector<CriterionBase*>{&byLaw, &byTable}) {
            ParametersSet request = RequestWithSamples(1.5, samples);
            const std::unique_ptr<TestingResult> r(criterion->Test(&request));
            ExpectFailed(r.get(), kSampleNotNumbersMessage);
            EXPECT_EQ(r->statistic.left, -1e100);
            EXPECT_EQ(r->fittedLaw, nullptr);
        }
        EXPECT_EQ(byLaw.statisticCalls, 0);
        EXPECT_EQ(byTable.statisticCalls, 0);
    }

    // Infinities are values: the criterion decides, here by the law.
    LawCriterion byLaw;
    ParametersSet request = RequestWithSamples(1.96, {{Exact(-kInf), Exact(2), Exact(kInf)}});
    const std::unique_ptr<TestingResult> r(byLaw.Test(&request));
    ASSERT_FALSE(r->failed) << r->message;
    EXPECT_NEAR(r->pValue, 0.024997895148220435, 1e-14);  // scipy.stats.norm.sf(1.96)
    EXPECT_EQ(byLaw.statisticCalls, 1);
}

TEST(GuardedDecision, StatisticThatIsNotFiniteGetsNoVerdict) {
    for (double s : {kInf, -kInf}) {
        LawCriterion byLaw;
        TableCriterion byTable;
        for (CriterionBase* criterion : std::vector<CriterionBase*>{&byLaw, &byTable}) {
            ParametersSet request = Request(s);
            const std::unique_ptr<TestingResult> r(criterion->Test(&request));
            ExpectFailed(r.get(), kStatisticNotComputedMessage);
            EXPECT_EQ(r->statistic.left, s);
        }
        EXPECT_EQ(byLaw.lawCalls, 0);
        // The fitted law still goes to the result.
        ParametersSet request = Request(s);
        const std::unique_ptr<TestingResult> r(byLaw.Test(&request));
        EXPECT_NE(r->fittedLaw, nullptr);

        const std::unique_ptr<Sample> simulated(SimulatedStatistics({1, 2, 3}));
        const std::unique_ptr<TestingResult> bySimulation(
            byLaw.TestBySimulation(Observation(0, s, s, 1), simulated.get()));
        ExpectFailed(bySimulation.get(), kStatisticNotComputedMessage);
    }
}

TEST(GuardedDecision, NothingThrownLeavesTest) {
    // 1: a floating-point fault of the statistic's law; 2: no memory.
    for (int thrown : {1, 2}) {
        LawCriterion byLaw;
        TableCriterion byTable;
        for (CriterionBase* criterion : std::vector<CriterionBase*>{&byLaw, &byTable}) {
            ParametersSet request = Request(1.5);
            request.Set(NewParameterInt(kThrowKey, thrown));
            TestingResult* raw = nullptr;
            EXPECT_NO_THROW(raw = criterion->Test(&request));
            const std::unique_ptr<TestingResult> r(raw);
            ExpectFailed(r.get(), kStatisticNotComputedMessage);
            EXPECT_EQ(r->statistic.left, -1e100);
        }
    }
    // A limiting law that faults once the statistic and the fitted law exist.
    LawCriterion faulting(/*faultingLaw=*/true);
    ParametersSet request = Request(1.5);
    TestingResult* raw = nullptr;
    EXPECT_NO_THROW(raw = faulting.Test(&request));
    const std::unique_ptr<TestingResult> r(raw);
    ExpectFailed(r.get(), kStatisticNotComputedMessage);
}

}  // namespace
