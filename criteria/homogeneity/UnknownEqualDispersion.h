#pragma once
// Student's t of two means with unknown equal variances, against the
// difference mu_1 - mu_2 of "MeanList", each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityUnknownEqualDispersion
    : public NamedCriterion<Criterion_HomogeneityUnknownEqualDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUnknownEqualDispersion"> {
public:
    Criterion_HomogeneityUnknownEqualDispersion();
    // -1e100 for an empty or missing sample, a "MeanList" shorter than two
    // entries (logged), two records in all, or a pooled variance of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Student's law with n_1 + n_2 - 2 degrees of freedom,
    // records counted as the statistic counts them (weights would give a law
    // that is not the statistic's).
    Distribution* LimitingLaw(ParametersSet* request) override;
};
