#pragma once
// Layard's test of equal variances with the kurtosis estimated as the
// size-weighted mean of the samples' kurtoses: the spread of ln s_i^2 about
// their mean weighted by n_i - 1, over kurtosis - 1. Decided by its tables
// of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLayard
    : public NamedCriterion<Criterion_HomogeneityLayard, Criterion_QuantilesTableBased, "Criterion_HomogeneityLayard"> {
public:
    Criterion_HomogeneityLayard();
    // -1e100 for no samples, one of fewer than two records or without
    // spread, or a kurtosis of 1 (every sample two records).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
