#pragma once
// Capon's test of scale: H = sum over the joint ranks of the smaller sample
// (the first on equal sizes; a tied mid-rank truncated) of the expected
// squared normal order statistic t(r, N), tabulated for N = 6 .. 20. Decided
// by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityCapon
    : public NamedCriterion<Criterion_HomogeneityCapon, Criterion_QuantilesTableBased, "Criterion_HomogeneityCapon"> {
public:
    Criterion_HomogeneityCapon();
    // -1e100 for fewer than two samples, an empty one, or N outside 6 .. 20.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
