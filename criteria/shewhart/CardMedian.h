#pragma once
// The Shewhart chart of medians: the median of the records of one subgroup,
// drawn only for a sample without weights.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardMedian : public Criterion_QuantilesTableBased {
public:
    Criterion_CardMedian();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample with weights.
    TestingResult* Test(ParametersSet* request) override;
};
