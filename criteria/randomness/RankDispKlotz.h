#pragma once
// Rank test of a trend in scale with Klotz's scores (squared normal
// quantiles of the plotting positions).
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_RankDispKlotz : public Criterion_StatisticDistributionBased {
public:
    Criterion_RankDispKlotz();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
