#pragma once
// Kolmogorov's test with Bolshev's small-sample correction
// S = (6nD + 1) / (6 sqrt n), decided by the Kolmogorov law K(S) under a
// simple hypothesis. For interval data the statistic runs from the
// optimist deviation max(D+ right, D- left) to the pessimist one
// max(D+ left, D- right).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/KolmogorovSmirnovBase.h"

class Criterion_GoodnessOfFitKolmogorov
    : public NamedCriterion<Criterion_GoodnessOfFitKolmogorov, Criterion_KolmogorovSmirnovBase,
                            "Criterion_GoodnessOfFitKolmogorov"> {
public:
    Criterion_GoodnessOfFitKolmogorov();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    // D itself, without the correction.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};
