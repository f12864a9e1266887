#pragma once
// Inversion test: the ascending less the descending pairs (Kendall's score
// against the recorded order).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_InversionK
    : public NamedCriterion<Criterion_InversionK, Criterion_QuantilesTableBased, "Criterion_InversionK"> {
public:
    Criterion_InversionK();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
