#pragma once
// The k-sample Anderson-Darling test in the standardised form of Scholz and
// Stephens: T = (A2 - (k - 1)) / sqrt(var), with the exact null mean and
// variance of A2 and tied values counted together. Laws fitted by k:
// shifted and scaled beta laws of the third kind for 2 .. 11; none beyond.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityK
    : public NamedCriterion<Criterion_HomogeneityK, Criterion_StatisticDistributionBased, "Criterion_HomogeneityK"> {
public:
    Criterion_HomogeneityK();
    // -1e100 when there are fewer than two samples, a sample has no records,
    // or there are 3 records or fewer in all: the null variance is then 0
    // or undefined.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
};
