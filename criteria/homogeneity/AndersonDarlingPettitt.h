#pragma once
// Pettitt's two-sample A2 on samples 0 and 1, decided by the limit law a2 of
// the Anderson-Darling statistic whatever the sizes. On a tie across the
// samples the value of the counted (smaller) sample comes first.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_HomogeneityAndersonDarling : public Criterion_StatisticDistributionBased {
public:
    Criterion_HomogeneityAndersonDarling();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
