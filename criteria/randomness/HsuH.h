#pragma once
// Hsu's H test of a change in variance, from the squared deviations from the
// sample median in recorded order.
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_HsuH : public Criterion_StatisticDistributionBased {
public:
    Criterion_HsuH();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
