/*
 * Gives framework tests a criterion whose answers the test itself sets, with helpers that build
 * its input. Request packs the numbers, StatisticValue turns them into an observation, and
 * LimitingLaw hands out a law or null. Both methods leave counts in public fields, so a test can
 * check how often and in what order they were called.
 */
#pragma once
// Small criteria for the framework tests: the statistic is read from the
// request ("FakeS", and "FakeUpper" for an interval statistic), the kind and
// the limiting law (standard normal or none) are chosen at construction.

#include <cstdint>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace crittest {

inline constexpr char kStatisticKey[] = "FakeS";
inline constexpr char kUpperKey[] = "FakeUpper";

class FakeCriterion : public Criterion_StatisticDistributionBased {
public:
    explicit FakeCriterion(std::string name = "Criterion_Fake", int kind = kRightTail, bool hasLaw = true,
                           bool fits = false)
        : name_(std::move(name)), kind_(kind), hasLaw_(hasLaw), fits_(fits) {
        // Inside a constructor this virtual call runs FakeCriterion's own version, so an override
        // in a derived class would not take part.
        DeclareParameters();
    }

    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new FakeCriterion(*this); }
    double Statistic(ParametersSet* request) override { return request->Get(kStatisticKey)->GetDouble(); }
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override {
        ++statisticCalls;
        const double s = Statistic(request);
        // A caller that passes fittedLaw gets it written either way, with a new object or with
        // null, and nothing here keeps that object.
        if (fittedLaw != nullptr) *fittedLaw = fits_ ? new D9 : nullptr;
        // The upper end is optional and therefore not declared: Request(2) gives [2, 2],
        // Request(2, 5) gives [2, 5].
        Parameter* upper = request->Get(kUpperKey);
        return Observation(0, s, upper != nullptr ? upper->GetDouble() : s, 1);
    }
    Distribution* LimitingLaw(ParametersSet*) override {
        lawAskedAfterStatistic = statisticCalls > 0;
        ++lawCalls;
        return hasLaw_ ? new D9 : nullptr;
    }
    void DeclareParameters() override { declaredParameters.Set(NewParameterDouble(kStatisticKey, 0)); }
    int CriticalRegionKind() const override { return kind_; }

    int statisticCalls = 0;
    int lawCalls = 0;
    bool lawAskedAfterStatistic = false;

private:
    std::string name_;
    int kind_;
    bool hasLaw_;
    bool fits_;
};

// A request holding the statistic, or the interval [s, upper].
inline ParametersSet Request(double s) {
    ParametersSet request;
    request.Set(NewParameterDouble(kStatisticKey, s));
    return request;
}

inline ParametersSet Request(double s, double upper) {
    ParametersSet request = Request(s);
    request.Set(NewParameterDouble(kUpperKey, upper));
    return request;
}

// An exact sample of simulated statistics.
inline Sample* SimulatedStatistics(const std::vector<double>& values, const std::vector<std::int64_t>& weights = {}) {
    // Records are numbered from 1. Weights, when given, must be at least as many as the values.
    // The caller owns the returned sample.
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], weights.empty() ? 1 : weights[i]);
    SampleHeader header;
    header.SetTitle("S");
    header.type = SampleType::Exact;
    return new Sample(header, records);
}

}  // namespace crittest
