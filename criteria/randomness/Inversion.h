#pragma once
// Inversion test: the pairs of observations in descending order.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Inversion
    : public NamedCriterion<Criterion_Inversion, Criterion_QuantilesTableBased, "Criterion_Inversion"> {
public:
    Criterion_Inversion();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
