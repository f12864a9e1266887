#pragma once
// S = sqrt(n1 n2 / N) D, D the largest distance between the empirical
// distribution functions of samples 0 and 1, tied values counted together.
// Decided by the Kolmogorov law when both samples have at least 2000
// records; below that the law is too coarse and none is given.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Criterion_HomogeneitySmirnov : public Criterion_StatisticDistributionBased {
public:
    Criterion_HomogeneitySmirnov();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
