#pragma once
// Rank test of a trend in scale with Savage's scores (partial sums of the
// harmonic series).
// Decided by the standard normal law.

#include <string>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_RankDispSavage : public Criterion_StatisticDistributionBased {
public:
    Criterion_RankDispSavage();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
