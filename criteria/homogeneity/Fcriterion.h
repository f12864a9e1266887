#pragma once
// Fisher's F test of two variances: s_1^2 / s_2^2 of the first two samples;
// each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityFcriterion
    : public NamedCriterion<Criterion_HomogeneityFcriterion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFcriterion"> {
public:
    Criterion_HomogeneityFcriterion();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with n_1 - 1 and n_2 - 1 degrees of
    // freedom (the first two samples' record counts).
    Distribution* LimitingLaw(ParametersSet* request) override;
};
