#pragma once
// Inversion test: the pairs of observations in ascending order.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_InversionT : public Criterion_QuantilesTableBased {
public:
    Criterion_InversionT();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
