#pragma once
// Levene's test of equal variances with the sample means as centres: the
// one-way analysis of variance of |x - mean| over k samples; each record
// once. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLeveneMean
    : public NamedCriterion<Criterion_HomogeneityLeveneMean, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneMean"> {
public:
    Criterion_HomogeneityLeveneMean();
    // -1e100 for fewer than two samples, an empty one, or deviations that
    // do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
