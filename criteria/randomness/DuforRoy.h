#pragma once
// Dufour-Roy normalisation of the circular serial correlation of lag 1 of a
// normal sample.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_DuforRoy
    : public NamedCriterion<Criterion_DuforRoy, Criterion_StatisticDistributionBased, "Criterion_DuforRoy"> {
public:
    Criterion_DuforRoy();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
