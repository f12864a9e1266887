#pragma once
// What the three Zhang tests share: a statistic accumulated over the
// observations in one ordering (ranks i = 1..n in weight units), taken over
// left and over right bounds, with no law under a simple hypothesis (decided
// by simulation, or by "NPCD.xml" under a composite one).

#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

class Criterion_GoodnessOfFitZhangBase : public Criterion_NonparametricGoodnessOfFit {
public:
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const;
    // The statistic over one ordering; 1e100 or more when F is 0 or 1 at an
    // observation.
    virtual double Pass(const Sample& sample, const Distribution& law, GofBound bound) const = 0;
};
