#pragma once
// T = (n1 S0 + n2 S1) / (n1 n2 N) - (4 n1 n2 - 1) / (6 N), S0 and S1 the
// sums of squared differences between the pooled mid-ranks of the values of
// samples 0 and 1 and their ranks in their own sample. Decided by the limit
// law a1 of the omega-square statistic when both samples have at least 30
// records.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLehmannRosenblatt
    : public NamedCriterion<Criterion_HomogeneityLehmannRosenblatt, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityLehmannRosenblatt"> {
public:
    Criterion_HomogeneityLehmannRosenblatt();
    // Samples 0 and 1 of "SamplesList"; further samples are ignored. -1e100
    // when there are fewer than two or one has no records.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
