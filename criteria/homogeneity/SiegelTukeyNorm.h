#pragma once
// The Siegel-Tukey statistic standardised:
// (S - n1 (N + 1) / 2) / sqrt(n1 n2 (N + 1) / 12).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneitySiegelTukeyNorm
    : public NamedCriterion<Criterion_HomogeneitySiegelTukeyNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneitySiegelTukeyNorm"> {
public:
    Criterion_HomogeneitySiegelTukeyNorm();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
