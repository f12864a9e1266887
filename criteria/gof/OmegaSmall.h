#pragma once
// The Cramer-von Mises-Smirnov test: n times the omega-square statistic,
// 1/(12n) + sum (F(x(i)) - (2i - 1)/(2n))^2, decided by the limiting law a1
// under a simple hypothesis.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/OmegaBase.h"

class Criterion_GoodnessOfFitOmegaSmall
    : public NamedCriterion<Criterion_GoodnessOfFitOmegaSmall, Criterion_OmegaBase,
                            "Criterion_GoodnessOfFitOmegaSmall"> {
public:
    Criterion_GoodnessOfFitOmegaSmall();
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};
