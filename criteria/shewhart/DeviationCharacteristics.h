#pragma once
// The standard deviation of a sample with divisor n, as a statistic. Its law
// is known only by simulation.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_DeviationCharacteristics
    : public NamedCriterion<Criterion_DeviationCharacteristics, Criterion_StatisticDistributionBased,
                            "Criterion_DeviationCharacteristics"> {
public:
    Criterion_DeviationCharacteristics();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // None: the law of the statistic is known only by simulation.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
