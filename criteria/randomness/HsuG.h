#pragma once
// Hsu's G test of a change in variance: Fisher's law averaged over the split
// points of the squared deviations from the median.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HsuG : public NamedCriterion<Criterion_HsuG, Criterion_QuantilesTableBased, "Criterion_HsuG"> {
public:
    Criterion_HsuG();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
