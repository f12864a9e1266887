#pragma once
// Wald-Wolfowitz test: the serial correlation of the values in a circle.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_WaldWolfowitzParam : public Criterion_StatisticDistributionBased {
public:
    Criterion_WaldWolfowitzParam();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
