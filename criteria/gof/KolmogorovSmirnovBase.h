#pragma once
// The tests built on the largest deviations between the empirical and the
// hypothetical distribution function (Kolmogorov, Smirnov). The deviations
// are taken on every gap of the empirical function, the last one (where it is
// 1) included, so they hold for interval and censored data read at either
// bound.

#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

// D+ = sup (Fn - F) and D- = sup (F - Fn) of one ordering.
struct GofDeviations {
    double plus;
    double minus;
};

GofDeviations DeviationPass(const Sample& sample, const Distribution& law, GofBound bound);

// D+ and D- by left bounds, then by right bounds.
struct KolmogorovDeviationRecord {
    double plusLeft;
    double minusLeft;
    double plusRight;
    double minusRight;
};

KolmogorovDeviationRecord KolmogorovDeviations(const Sample& sample, const Distribution& law);

class Criterion_KolmogorovSmirnovBase : public Criterion_NonparametricGoodnessOfFit {
public:
    Observation StatisticObservation(ParametersSet* request) override;
    // The statistic of the sample against the law; -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law) const = 0;
};
