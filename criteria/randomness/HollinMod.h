#pragma once
// Hollin's signed-rank test of serial dependence at lag 1 in its modified,
// approximately normalised form.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HollinMod
    : public NamedCriterion<Criterion_HollinMod, Criterion_QuantilesTableBased, "Criterion_HollinMod"> {
public:
    Criterion_HollinMod();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
