#pragma once
// Kuiper's test: V = sqrt(n) (D+ + D-) + 1 / (3 sqrt n), decided by Kuiper's
// law under a simple hypothesis. The deviations are taken at the records
// only; for interval data the statistic is V by left bounds and V by right
// bounds, which need not come in increasing order.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

class Criterion_GoodnessOfFitKuiper
    : public NamedCriterion<Criterion_GoodnessOfFitKuiper, Criterion_NonparametricGoodnessOfFit,
                            "Criterion_GoodnessOfFitKuiper"> {
public:
    Criterion_GoodnessOfFitKuiper();
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const;
};

// V over one ordering.
double KuiperPass(const Sample& sample, const Distribution& law, GofBound bound);
