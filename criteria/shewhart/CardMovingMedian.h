#pragma once
// The Shewhart chart of moving medians: the median of the records of one
// window, as the chart of medians computes it; the chart window slides the
// window.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardMovingMedian
    : public NamedCriterion<Criterion_CardMovingMedian, Criterion_QuantilesTableBased, "Criterion_CardMovingMedian"> {
public:
    Criterion_CardMovingMedian();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample with weights.
    TestingResult* Test(ParametersSet* request) override;
};
