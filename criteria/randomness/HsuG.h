#pragma once
// Hsu's G test of a change in variance: Fisher's law averaged over the split
// points of the squared deviations from the median.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_HsuG : public Criterion_QuantilesTableBased {
public:
    Criterion_HsuG();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
