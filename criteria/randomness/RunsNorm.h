#pragma once
// Runs test: the runs up and down, standardised.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_RunsNorm
    : public NamedCriterion<Criterion_RunsNorm, Criterion_QuantilesTableBased, "Criterion_RunsNorm"> {
public:
    Criterion_RunsNorm();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
