#pragma once
// Rank test of a trend in scale with Savage's scores (partial sums of the
// harmonic series).
// Decided by the standard normal law.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_RankDispSavage
    : public NamedCriterion<Criterion_RankDispSavage, Criterion_StatisticDistributionBased,
                            "Criterion_RankDispSavage"> {
public:
    Criterion_RankDispSavage();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
