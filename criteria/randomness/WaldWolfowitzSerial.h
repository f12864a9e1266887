#pragma once
// Wald-Wolfowitz test of the runs above and below the median.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_WaldWolfowitzSerial
    : public NamedCriterion<Criterion_WaldWolfowitzSerial, Criterion_StatisticDistributionBased,
                            "Criterion_WaldWolfowitzSerial"> {
public:
    Criterion_WaldWolfowitzSerial();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
