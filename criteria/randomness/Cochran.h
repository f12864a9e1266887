#pragma once
// Cochran's comparison of the means of the two halves of the sample.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_Cochran : public Criterion_QuantilesTableBased {
public:
    Criterion_Cochran();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
