#pragma once
// Hartley's test of equal variances: the largest sample variance over the
// smallest; each record once. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityHartleycriterion
    : public NamedCriterion<Criterion_HomogeneityHartleycriterion, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityHartleycriterion"> {
public:
    Criterion_HomogeneityHartleycriterion();
    // -1e100 for no samples, one of fewer than two records, or a sample
    // without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
