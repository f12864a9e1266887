#pragma once
// Link's range ratio of two samples: the range of the first over the range of
// the second, by their ascending orders. Decided by its tables of percentage
// points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityRatioScale
    : public NamedCriterion<Criterion_HomogeneityRatioScale, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityRatioScale"> {
public:
    Criterion_HomogeneityRatioScale();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // second range of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
