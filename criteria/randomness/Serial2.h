#pragma once
// Serial test of the runs above and below the median: the longest one.
// No limiting law is given.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_Serial2 : public Criterion_StatisticDistributionBased {
public:
    Criterion_Serial2();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
