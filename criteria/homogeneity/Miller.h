#pragma once
// Miller's jackknife test of equal variances: each record's pseudo-value
// n ln s^2 - (n - 1) ln s_(-j)^2, s_(-j)^2 the variance without it, and
// Fisher's F of the one-way analysis of variance of the pseudo-values. The
// leave-one-out sums of squares come in O(n) from the sample's own,
// ss - n / (n - 1) (x_j - mean)^2, recomputed directly where that difference
// loses its digits. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityMiller
    : public NamedCriterion<Criterion_HomogeneityMiller, Criterion_QuantilesTableBased, "Criterion_HomogeneityMiller"> {
public:
    Criterion_HomogeneityMiller();
    // -1e100 for fewer than two samples, one of fewer than three records, a
    // sample (or one left out of a record) without spread, or pseudo-values that
    // do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
