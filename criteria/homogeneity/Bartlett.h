#pragma once
// Bartlett's test of equal variances: M / c with
// M = F ln(sum f_i s_i^2 / F) - sum f_i ln s_i^2, f_i = n_i - 1, F their sum,
// and c = 1 + (sum 1 / f_i - 1 / F) / (3 (k - 1)); each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityBartlett
    : public NamedCriterion<Criterion_HomogeneityBartlett, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityBartlett"> {
public:
    Criterion_HomogeneityBartlett();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, the chi-square law with k - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
