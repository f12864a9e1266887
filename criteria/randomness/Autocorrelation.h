#pragma once
// The circular serial correlation of lag 1 of a normal sample, standardised
// by its permutation moments.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_Autocorrelation : public Criterion_StatisticDistributionBased {
public:
    Criterion_Autocorrelation();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
