#pragma once
// Inversion test: the number of inversions, standardised.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_InversionNorm
    : public NamedCriterion<Criterion_InversionNorm, Criterion_StatisticDistributionBased, "Criterion_InversionNorm"> {
public:
    Criterion_InversionNorm();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
