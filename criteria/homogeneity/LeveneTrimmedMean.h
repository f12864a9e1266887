#pragma once
// Levene's test of equal variances with trimmed means as centres: "TrimmedMean"
// is the number t of sorted values cut from each end of every sample (its
// whole part bounds the values summed, t itself the divisor n - 2t). Decided
// by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLeveneTrimmedMean
    : public NamedCriterion<Criterion_HomogeneityLeveneTrimmedMean, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneTrimmedMean"> {
public:
    Criterion_HomogeneityLeveneTrimmedMean();
    // -1e100 as Levene's test with the mean, and unless 0 <= t and 2t < n
    // for every sample (t comes from requests and peers).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
