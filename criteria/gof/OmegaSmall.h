#pragma once
// The Cramer-von Mises-Smirnov test: n times the omega-square statistic,
// 1/(12n) + sum (F(x(i)) - (2i - 1)/(2n))^2, decided by the limiting law a1
// under a simple hypothesis.

#include "criteria/gof/OmegaBase.h"

class Criterion_GoodnessOfFitOmegaSmall : public Criterion_OmegaBase {
public:
    Criterion_GoodnessOfFitOmegaSmall();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    Observation StatisticFor(const Sample& sample, const Distribution& law) const override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
};
