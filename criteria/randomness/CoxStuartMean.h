#pragma once
// Cox-Stuart test of a trend in the mean: the decreases between mirrored
// observations, weighted by their distance and standardised.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CoxStuartMean
    : public NamedCriterion<Criterion_CoxStuartMean, Criterion_StatisticDistributionBased, "Criterion_CoxStuartMean"> {
public:
    Criterion_CoxStuartMean();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
