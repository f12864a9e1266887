#pragma once
// Hollin's signed-rank test of serial dependence at lag 1 (from five
// observations).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_Hollin : public Criterion_QuantilesTableBased {
public:
    Criterion_Hollin();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
