#pragma once
// The kurtosis of a sample, m4 / s^4 (3 not subtracted), as a statistic.
// Its law is known only by simulation.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_KurtosisCharacteristics
    : public NamedCriterion<Criterion_KurtosisCharacteristics, Criterion_StatisticDistributionBased,
                            "Criterion_KurtosisCharacteristics"> {
public:
    Criterion_KurtosisCharacteristics();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // None: the law of the statistic is known only by simulation.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
