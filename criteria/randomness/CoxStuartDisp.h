#pragma once
// Cox-Stuart test of a trend in the scale: the same count over the ranges of
// short consecutive groups.
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CoxStuartDisp
    : public NamedCriterion<Criterion_CoxStuartDisp, Criterion_StatisticDistributionBased, "Criterion_CoxStuartDisp"> {
public:
    Criterion_CoxStuartDisp();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
