#pragma once
// The Shewhart chart of medians: the median of the records of one subgroup,
// drawn only for a sample without weights.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardMedian
    : public NamedCriterion<Criterion_CardMedian, Criterion_QuantilesTableBased, "Criterion_CardMedian"> {
public:
    Criterion_CardMedian();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample with weights.
    TestingResult* Test(ParametersSet* request) override;
};
