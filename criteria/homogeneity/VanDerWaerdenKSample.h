#pragma once
// The k-sample van der Waerden statistic (N - 1) sum A_j^2 / n_j / D: A_j
// the sum of the scores Phi^-1(r / (N + 1)) of the pooled mid-ranks r of
// sample j, D the sum of the squared scores of the whole ranks 1 .. N (so
// ties keep the untied denominator). Scores of whole ranks are kept per
// size.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityVanDerVardenaMn
    : public NamedCriterion<Criterion_HomogeneityVanDerVardenaMn, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityVanDerVardenaMn"> {
public:
    Criterion_HomogeneityVanDerVardenaMn();
    // -1e100 for a list without samples, with an empty one, or with a single
    // observation in all.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Chi-square with k - 1 degrees of freedom when the first two samples have
    // at least 10 records; none below, or for fewer than two samples.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
