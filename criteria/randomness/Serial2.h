#pragma once
// Serial test of the runs above and below the median: the longest one.
// No limiting law is given.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Serial2
    : public NamedCriterion<Criterion_Serial2, Criterion_StatisticDistributionBased, "Criterion_Serial2"> {
public:
    Criterion_Serial2();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
