#pragma once
// Inversion test: the ascending less the descending pairs (Kendall's score
// against the recorded order).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_InversionK : public Criterion_QuantilesTableBased {
public:
    Criterion_InversionK();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
