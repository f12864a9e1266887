#pragma once
// The Ansari-Bradley test of scale: A = sum over the joint ranks r of the first
// sample of (N + 1) / 2 - |r - (N + 1) / 2|, tied values sharing their
// mid-rank. Decided by its tables of percentage points; like the parametric
// tests it declares "DistributionsList", which it does not read.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityAnsariBradley
    : public NamedCriterion<Criterion_HomogeneityAnsariBradley, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityAnsariBradley"> {
public:
    Criterion_HomogeneityAnsariBradley();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
