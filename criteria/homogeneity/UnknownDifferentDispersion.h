#pragma once
// Welch's comparison of two means with unknown, unequal variances:
// (mean_1 - mean_2 - mu_1 + mu_2) / sqrt(s_1^2 / n_1 + s_2^2 / n_2), each
// record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityUnknownDifferentDispersion
    : public NamedCriterion<Criterion_HomogeneityUnknownDifferentDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUnknownDifferentDispersion"> {
public:
    Criterion_HomogeneityUnknownDifferentDispersion();
    // -1e100 for a sample with fewer than two records, a "MeanList" shorter
    // than two entries (logged), or both variances 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Student's law with Welch and Satterthwaite's degrees
    // of freedom from the same record variances and counts as the statistic;
    // not rounded.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
