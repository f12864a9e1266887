#pragma once
// Inversion test: the pairs of observations in ascending order.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_InversionT
    : public NamedCriterion<Criterion_InversionT, Criterion_QuantilesTableBased, "Criterion_InversionT"> {
public:
    Criterion_InversionT();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
