#pragma once
// Dufour-Roy normalisation of the circular serial correlation of lag 1 of a
// normal sample.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_DuforRoy : public Criterion_StatisticDistributionBased {
public:
    Criterion_DuforRoy();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
