#pragma once
// The Anderson-Darling test: -n - 2 sum [W ln F(x(i)) + (1 - W) ln(1 - F(x(i)))]
// with W = (2i - 1)/(2n), decided by the limiting law a2 under a simple
// hypothesis. A logarithm of F = 0 or 1 makes it 1e100 or more.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/OmegaBase.h"

class Criterion_GoodnessOfFitOmegaBig
    : public NamedCriterion<Criterion_GoodnessOfFitOmegaBig, Criterion_OmegaBase, "Criterion_GoodnessOfFitOmegaBig"> {
public:
    Criterion_GoodnessOfFitOmegaBig();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};
