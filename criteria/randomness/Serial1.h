#pragma once
// Serial test of the runs above and below the median: their number.
// No limiting law is given.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Serial1
    : public NamedCriterion<Criterion_Serial1, Criterion_StatisticDistributionBased, "Criterion_Serial1"> {
public:
    Criterion_Serial1();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
