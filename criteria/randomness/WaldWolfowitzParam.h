#pragma once
// Wald-Wolfowitz test: the serial correlation of the values in a circle.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_WaldWolfowitzParam
    : public NamedCriterion<Criterion_WaldWolfowitzParam, Criterion_StatisticDistributionBased,
                            "Criterion_WaldWolfowitzParam"> {
public:
    Criterion_WaldWolfowitzParam();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
