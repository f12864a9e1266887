#pragma once
// S = sqrt(n1 n2 / N) D, D the largest distance between the empirical
// distribution functions of samples 0 and 1, tied values counted together.
// Decided by the Kolmogorov law when both samples have at least 2000
// records; below that the law is too coarse and none is given.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneitySmirnov
    : public NamedCriterion<Criterion_HomogeneitySmirnov, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneitySmirnov"> {
public:
    Criterion_HomogeneitySmirnov();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
