#pragma once
// Mood's statistic standardised, (M - E) / sqrt(V) with E = m (N + 1)(N - 1) / 12
// and V = m n (N + 1)(N + 2)(N - 2) / 180, m the size of the smaller sample.
// No correction for continuity: a constant 0.5 added whatever the sign of
// M - E would push every statistic upward, and M is fractional under ties.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityMoodNorm
    : public NamedCriterion<Criterion_HomogeneityMoodNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityMoodNorm"> {
public:
    Criterion_HomogeneityMoodNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (N = 2).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
