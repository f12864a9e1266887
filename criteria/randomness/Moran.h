#pragma once
// Moran's normalisation of the circular serial correlation of lag 1 of a
// normal sample.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Moran
    : public NamedCriterion<Criterion_Moran, Criterion_StatisticDistributionBased, "Criterion_Moran"> {
public:
    Criterion_Moran();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
