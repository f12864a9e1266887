#pragma once
// The circular serial correlation of lag 1 of a normal sample in the
// Ljung-Box scaling, sqrt(n (n + 2) / (n - 1)).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_LjungBox : public Criterion_QuantilesTableBased {
public:
    Criterion_LjungBox();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
