#pragma once
// Watson's test: U^2 = S2 - n M^2 - 2 S3/n + (n + 1) M + n/12 over the
// distribution values F(i) (S1 = sum F, S2 = sum F^2, S3 = sum i F, M = S1/n),
// the variance of the deviation rather than its mean square, with Stephens'
// modification (U^2 - 0.1/n + 0.1/n^2)(1 + 0.8/n); decided by Watson's law
// under a simple hypothesis. The statistic reads the law's plain Cdf.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

class Criterion_GoodnessOfFitWatson
    : public NamedCriterion<Criterion_GoodnessOfFitWatson, Criterion_NonparametricGoodnessOfFit,
                            "Criterion_GoodnessOfFitWatson"> {
public:
    Criterion_GoodnessOfFitWatson();
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    // U^2 without the modification over the centres, F by CheckedCdf.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // The modified statistic over left and over right bounds; -1e100 for an
    // empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const;
};

// U^2 over one ordering, F by Cdf (plain) or CheckedCdf.
double WatsonU2(const Sample& sample, const Distribution& law, GofBound bound, bool plainCdf);
