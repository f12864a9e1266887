#pragma once
// Cochran's comparison of the means of the two halves of the sample.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Cochran : public NamedCriterion<Criterion_Cochran, Criterion_QuantilesTableBased, "Criterion_Cochran"> {
public:
    Criterion_Cochran();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
