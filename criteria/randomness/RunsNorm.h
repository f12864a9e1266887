#pragma once
// Runs test: the runs up and down, standardised.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_RunsNorm : public Criterion_QuantilesTableBased {
public:
    Criterion_RunsNorm();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
