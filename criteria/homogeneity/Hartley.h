#pragma once
// Hartley's test of equal variances: the largest sample variance over the
// smallest; each record once. Decided by its tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_HomogeneityHartleycriterion : public Criterion_QuantilesTableBased {
public:
    Criterion_HomogeneityHartleycriterion();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // -1e100 for no samples, one of fewer than two records, or a sample
    // without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
