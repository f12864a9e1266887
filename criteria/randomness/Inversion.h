#pragma once
// Inversion test: the pairs of observations in descending order.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_Inversion : public Criterion_QuantilesTableBased {
public:
    Criterion_Inversion();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
