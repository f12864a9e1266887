#pragma once
// Layard's test of equal variances with the kurtosis pooled over all samples:
// N sum R_i / (sum Q_i)^2, Q_i and R_i the sums of the squared and fourth
// powers of the deviations. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLayardGcap
    : public NamedCriterion<Criterion_HomogeneityLayardGcap, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLayardGcap"> {
public:
    Criterion_HomogeneityLayardGcap();
    // -1e100 as Layard's test.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
