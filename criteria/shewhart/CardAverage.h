#pragma once
// The Shewhart chart of means: the mean of the records of one subgroup.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardAverage
    : public NamedCriterion<Criterion_CardAverage, Criterion_QuantilesTableBased, "Criterion_CardAverage"> {
public:
    Criterion_CardAverage();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
