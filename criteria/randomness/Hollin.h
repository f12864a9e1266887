#pragma once
// Hollin's signed-rank test of serial dependence at lag 1 (from five
// observations).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Hollin : public NamedCriterion<Criterion_Hollin, Criterion_QuantilesTableBased, "Criterion_Hollin"> {
public:
    Criterion_Hollin();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
