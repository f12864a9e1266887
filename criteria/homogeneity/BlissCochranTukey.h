#pragma once
// The Bliss-Cochran-Tukey test of equal variances: the largest sample range
// over the sum of the ranges, each range the sample's upper bound less its
// lower bound as its header keeps them. Decided by its tables of percentage
// points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityBlissCochranTukey
    : public NamedCriterion<Criterion_HomogeneityBlissCochranTukey, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityBlissCochranTukey"> {
public:
    Criterion_HomogeneityBlissCochranTukey();
    // -1e100 for no samples, one of fewer than two records or with an
    // infinite bound, or all ranges 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
