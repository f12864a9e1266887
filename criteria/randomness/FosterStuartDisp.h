#pragma once
// Foster-Stuart test of a trend in the scale: the upper and lower records
// together, less their expected number, by s_S(n).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_FosterStuartDisp
    : public NamedCriterion<Criterion_FosterStuartDisp, Criterion_QuantilesTableBased, "Criterion_FosterStuartDisp"> {
public:
    Criterion_FosterStuartDisp();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
