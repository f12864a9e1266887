#pragma once
// Kruskal and Wallis's H = 12 / (N (N + 1)) sum R_j^2 / n_j - 3 (N + 1) of k
// samples, R_j the sum of the pooled mid-ranks of sample j; no correction
// for ties.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityKruskalWallis
    : public NamedCriterion<Criterion_HomogeneityKruskalWallis, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKruskalWallis"> {
public:
    Criterion_HomogeneityKruskalWallis();
    // -1e100 for a list without samples or with an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with k - 1 degrees of freedom when the first two samples have
    // at least 30 records; none below, or for fewer than two samples.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
