#pragma once
// Mood's test of scale: M = sum over the joint ranks r of the smaller sample
// (the first on equal sizes) of (r - (N + 1) / 2)^2, tied values sharing
// their mid-rank. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_HomogeneityMood : public Criterion_QuantilesTableBased {
public:
    Criterion_HomogeneityMood();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
