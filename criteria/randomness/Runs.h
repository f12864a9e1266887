#pragma once
// Runs test: the runs of the signs of the first differences (runs up and
// down).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_Runs : public Criterion_QuantilesTableBased {
public:
    Criterion_Runs();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
