#pragma once
// Pearson's chi-square test, parameters estimated from the grouped sample:
// X² = the sum of (n(i) - N p(i))² / (N p(i)); limiting law chi-square with
// k - 1 degrees of freedom under a simple hypothesis.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquareBase.h"

class Criterion_ChiSquarePearson
    : public NamedCriterion<Criterion_ChiSquarePearson, Criterion_ChiSquareBase, "Criterion_ChiSquarePearson"> {
public:
    Criterion_ChiSquarePearson();
    // Chi-square with k - 1 degrees of freedom, k the intervals of the
    // request's "GroupingSettings" (default 7).
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    bool EstimatesFromGroupedSample() const override { return true; }
    bool BoundariesFromSample() const override { return true; }
    // An interval of probability 0 holding observations is infinite.
    double CellTerm(int i, std::int64_t n, std::int64_t N, double p) const override;
    double CombineCellTerms(double sum, std::int64_t N) const override { return sum / static_cast<double>(N); }

protected:
    explicit Criterion_ChiSquarePearson(const char* name);
};

// The number of intervals of the request's "GroupingSettings", 7 without.
int RequestIntervals(ParametersSet* request);
