#pragma once
// Cox-Stuart test of a trend in the mean: the decreases between mirrored
// observations, weighted by their distance and standardised.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_CoxStuartMean : public Criterion_StatisticDistributionBased {
public:
    Criterion_CoxStuartMean();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
