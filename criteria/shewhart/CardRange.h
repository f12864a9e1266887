#pragma once
// The Shewhart chart of ranges: largest minus smallest record of one subgroup.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardRange
    : public NamedCriterion<Criterion_CardRange, Criterion_QuantilesTableBased, "Criterion_CardRange"> {
public:
    Criterion_CardRange();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
