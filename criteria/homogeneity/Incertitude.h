#pragma once
// The chi-square type test of k means weighted by their own variances:
// sum n_j (mean_j - m)^2 / s_j^2, m the mean weighted by n_j / s_j^2; each
// record once. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityIncertitude
    : public NamedCriterion<Criterion_HomogeneityIncertitude, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityIncertitude"> {
public:
    Criterion_HomogeneityIncertitude();
    // -1e100 for no samples, a sample of fewer than two records, or one whose
    // values are all equal.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
