#pragma once
// The Shewhart chart of moving medians: the median of the records of one
// window, as the chart of medians computes it; the chart window slides the
// window.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardMovingMedian : public Criterion_QuantilesTableBased {
public:
    Criterion_CardMovingMedian();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample with weights.
    TestingResult* Test(ParametersSet* request) override;
};
