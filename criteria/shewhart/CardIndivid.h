#pragma once
// The Shewhart chart of individual values: the value of a sub-sample of one
// record.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardIndivid
    : public NamedCriterion<Criterion_CardIndivid, Criterion_QuantilesTableBased, "Criterion_CardIndivid"> {
public:
    Criterion_CardIndivid();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // A failed result, not a verdict, for a sample of more than one record.
    TestingResult* Test(ParametersSet* request) override;
};
