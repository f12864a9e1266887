#pragma once
// Cox-Stuart test of a trend in the scale: the same count over the ranges of
// short consecutive groups.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_CoxStuartDisp : public Criterion_StatisticDistributionBased {
public:
    Criterion_CoxStuartDisp();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
