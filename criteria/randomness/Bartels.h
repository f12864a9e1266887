#pragma once
// Bartels' rank von Neumann ratio.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Bartels
    : public NamedCriterion<Criterion_Bartels, Criterion_StatisticDistributionBased, "Criterion_Bartels"> {
public:
    Criterion_Bartels();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
