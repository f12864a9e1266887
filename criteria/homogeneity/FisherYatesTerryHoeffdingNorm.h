#pragma once
// The sum T, over sample 1, of the Fisher-Yates-Terry-Hoeffding scores Phi^-1((r - 0.375) / (N + 0.25))
// of the pooled mid-ranks, standardised: T / sqrt(n1 n2 Q / (N (N - 1))),
// Q the sum of the squared scores of all N observations. The scores of
// the whole ranks are kept per size.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm
    : public NamedCriterion<Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm"> {
public:
    Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm();
    // -1e100 when there are fewer than two samples, one is empty, or the
    // null variance is not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, for any sizes.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
