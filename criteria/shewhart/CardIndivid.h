#pragma once
// The Shewhart chart of individual values: the value of a sub-sample of one
// record.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardIndivid : public Criterion_QuantilesTableBased {
public:
    Criterion_CardIndivid();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample of more than one record.
    TestingResult* Test(ParametersSet* request) override;
};
