#pragma once
// The coefficient of variation of a sample, sqrt(mean of squares - m^2) / m,
// as a statistic. Its law is known only by simulation.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_VariationCharacteristics
    : public NamedCriterion<Criterion_VariationCharacteristics, Criterion_StatisticDistributionBased,
                            "Criterion_VariationCharacteristics"> {
public:
    Criterion_VariationCharacteristics();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // None: the law of the statistic is known only by simulation.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
