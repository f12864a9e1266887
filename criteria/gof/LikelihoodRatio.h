#pragma once
// The likelihood-ratio chi-square test: G² = 2 times the sum of
// n(i) ln(n(i) / (N p(i))), parameters estimated from the grouped sample;
// limiting law chi-square with k - 1 degrees of freedom under a simple
// hypothesis.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquareBase.h"

class Criterion_LikelihoodRatio
    : public NamedCriterion<Criterion_LikelihoodRatio, Criterion_ChiSquareBase, "Criterion_LikelihoodRatio"> {
public:
    Criterion_LikelihoodRatio();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    bool EstimatesFromGroupedSample() const override { return true; }
    bool BoundariesFromSample() const override { return true; }
    // Empty intervals add nothing; one of probability 0 holding observations
    // is infinite.
    double CellTerm(int i, std::int64_t n, std::int64_t N, double p) const override;
    double CombineCellTerms(double sum, std::int64_t) const override { return 2 * sum; }
};
