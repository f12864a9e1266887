#pragma once
// The circular serial correlation of lag 1 of a normal sample in the
// Ljung-Box scaling, sqrt(n (n + 2) / (n - 1)).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_LjungBox
    : public NamedCriterion<Criterion_LjungBox, Criterion_QuantilesTableBased, "Criterion_LjungBox"> {
public:
    Criterion_LjungBox();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
