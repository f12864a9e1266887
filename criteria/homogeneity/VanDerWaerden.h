#pragma once
// The sum, over sample 1, of van der Waerden's scores Phi^-1(r / (N + 1))
// of the pooled mid-ranks r of samples 0 and 1. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityVanDerWaerden
    : public NamedCriterion<Criterion_HomogeneityVanDerWaerden, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityVanDerWaerden"> {
public:
    Criterion_HomogeneityVanDerWaerden();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
