#pragma once
// Hsu's H test of a change in variance, from the squared deviations from the
// sample median in recorded order.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HsuH : public NamedCriterion<Criterion_HsuH, Criterion_StatisticDistributionBased, "Criterion_HsuH"> {
public:
    Criterion_HsuH();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
