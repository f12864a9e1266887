#pragma once
// Smirnov's one-sided test: S = (6nD+ + 1)^2 / (9n), whose law under a simple
// hypothesis is chi-square with two degrees of freedom. For interval data
// the statistic runs from S of D+ by right bounds to S of D+ by left bounds.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/KolmogorovSmirnovBase.h"

class Criterion_GoodnessOfFitSmirnov
    : public NamedCriterion<Criterion_GoodnessOfFitSmirnov, Criterion_KolmogorovSmirnovBase,
                            "Criterion_GoodnessOfFitSmirnov"> {
public:
    Criterion_GoodnessOfFitSmirnov();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    // The transformed S: the left bound (midpoint, optimist) or the right one.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};
