#pragma once
// Runs test: the runs of the signs of the first differences (runs up and
// down).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Runs : public NamedCriterion<Criterion_Runs, Criterion_QuantilesTableBased, "Criterion_Runs"> {
public:
    Criterion_Runs();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
