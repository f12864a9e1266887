#pragma once
// The kurtosis of a sample, m4 / s^4 (3 not subtracted), as a statistic.
// Its law is known only by simulation.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_KurtosisCharacteristics : public Criterion_StatisticDistributionBased {
public:
    Criterion_KurtosisCharacteristics();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // None: the law of the statistic is known only by simulation.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
