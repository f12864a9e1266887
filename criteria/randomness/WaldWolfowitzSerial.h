#pragma once
// Wald-Wolfowitz test of the runs above and below the median.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_WaldWolfowitzSerial : public Criterion_StatisticDistributionBased {
public:
    Criterion_WaldWolfowitzSerial();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
