#pragma once
// Foster-Stuart test of a trend in the scale: the upper and lower records
// together, less their expected number, by s_S(n).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_FosterStuartDisp : public Criterion_QuantilesTableBased {
public:
    Criterion_FosterStuartDisp();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
