#pragma once
// Klotz's test of scale: K = sum over the joint ranks r of the smaller sample
// (the first on equal sizes) of Phi^-1(r / (N + 1))^2, tied values sharing
// their mid-rank. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityKlotz
    : public NamedCriterion<Criterion_HomogeneityKlotz, Criterion_QuantilesTableBased, "Criterion_HomogeneityKlotz"> {
public:
    Criterion_HomogeneityKlotz();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
