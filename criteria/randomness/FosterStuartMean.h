#pragma once
// Foster-Stuart test of a trend in the mean: the upper records less the lower
// records, by s_d(n).
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_FosterStuartMean
    : public NamedCriterion<Criterion_FosterStuartMean, Criterion_QuantilesTableBased, "Criterion_FosterStuartMean"> {
public:
    Criterion_FosterStuartMean();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
