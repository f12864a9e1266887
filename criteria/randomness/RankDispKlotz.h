#pragma once
// Rank test of a trend in scale with Klotz's scores (squared normal
// quantiles of the plotting positions).
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_RankDispKlotz
    : public NamedCriterion<Criterion_RankDispKlotz, Criterion_StatisticDistributionBased, "Criterion_RankDispKlotz"> {
public:
    Criterion_RankDispKlotz();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
