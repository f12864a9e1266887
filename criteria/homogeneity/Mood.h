#pragma once
// Mood's test of scale: M = sum over the joint ranks r of the smaller sample
// (the first on equal sizes) of (r - (N + 1) / 2)^2, tied values sharing
// their mid-rank. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityMood
    : public NamedCriterion<Criterion_HomogeneityMood, Criterion_QuantilesTableBased, "Criterion_HomogeneityMood"> {
public:
    Criterion_HomogeneityMood();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
