#pragma once
// Fisher's F of one-way analysis of variance over k samples:
// (B / (k - 1)) / (W / (N - k)), B the spread of the sample means about the
// grand mean, W the spread within the samples; each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityFisherEqualDispersion
    : public NamedCriterion<Criterion_HomogeneityFisherEqualDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityFisherEqualDispersion"> {
public:
    Criterion_HomogeneityFisherEqualDispersion();
    // -1e100 for fewer than two samples, an empty one, no more records than
    // samples, or W = 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with k - 1 and N - k degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
