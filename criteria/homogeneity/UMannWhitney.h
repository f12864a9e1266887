#pragma once
// Mann and Whitney's U = n1 n2 + n1 (n1 + 1) / 2 - R1 of samples 0 and 1, R1
// the sum of the pooled mid-ranks of sample 0: the number of pairs in which
// sample 0 holds the smaller value, ties counted one half. Samples of at
// least 8 records are decided by the normal law of U under the hypothesis.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityUMannWhitney
    : public NamedCriterion<Criterion_HomogeneityUMannWhitney, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityUMannWhitney"> {
public:
    Criterion_HomogeneityUMannWhitney();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The normal law with mean n1 n2 / 2 and variance n1 n2 (N + 1) / 12 when
    // both samples have at least 8 records; none below.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
