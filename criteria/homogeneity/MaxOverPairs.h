#pragma once
// The k-sample tests that take a two-sample statistic on every pair of
// samples and keep the largest. Each derived class gives its pair statistic
// and its law by the number of samples.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"

class Sample;

class MaxOverPairsCriterion : public Criterion_StatisticDistributionBased {
public:
    // The largest PairStatistic(s_i, s_j) over i < j, in list order.
    // -1e-100 with fewer than two samples (no pair at all), -1e100 when a
    // sample is missing or has no records.
    double Statistic(ParametersSet* request) final;
    // "SamplesList", any number of samples.
    void DeclareParameters() override;
    int CriticalRegionKind() const override;

    // The two-sample statistic of a pair; both samples have records.
    virtual double PairStatistic(Sample* a, Sample* b) = 0;
};
