#pragma once
// Newman's studentised range: the range of the first sample (by its ascending
// order) over the standard deviation of the second. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityStudentScale
    : public NamedCriterion<Criterion_HomogeneityStudentScale, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityStudentScale"> {
public:
    Criterion_HomogeneityStudentScale();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
