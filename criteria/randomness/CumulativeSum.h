#pragma once
// Runs test by the returns to zero of the cumulative sum of the signs about
// the median.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CumulativeSum
    : public NamedCriterion<Criterion_CumulativeSum, Criterion_QuantilesTableBased, "Criterion_CumulativeSum"> {
public:
    Criterion_CumulativeSum();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
