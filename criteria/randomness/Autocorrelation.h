#pragma once
// The circular serial correlation of lag 1 of a normal sample, standardised
// by its permutation moments.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_Autocorrelation
    : public NamedCriterion<Criterion_Autocorrelation, Criterion_StatisticDistributionBased,
                            "Criterion_Autocorrelation"> {
public:
    Criterion_Autocorrelation();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
