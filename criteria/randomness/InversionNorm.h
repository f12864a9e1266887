#pragma once
// Inversion test: the number of inversions, standardised.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_InversionNorm : public Criterion_StatisticDistributionBased {
public:
    Criterion_InversionNorm();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
