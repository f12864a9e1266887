#pragma once
// The standardised rank sum of sample 0 against sample 1:
// Z = (n1 (N + 1) / 2 - R1) / sqrt(n1 n2 (N + 1) / 12), positive when sample 0
// holds the lower ranks; no correction for ties.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityUMannWhitneyWilcoxon
    : public NamedCriterion<Criterion_HomogeneityUMannWhitneyWilcoxon, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUMannWhitneyWilcoxon"> {
public:
    Criterion_HomogeneityUMannWhitneyWilcoxon();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law (as a shift by 0 over a scale of 1), for any sizes.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
