#pragma once
// The tested sample as the statistics on the fitted law and on the scaled
// sample read it: its ordered values x(1) <= ... <= x(n), its mean m, the
// fitted F(i) = 1 - exp(-x(i)/m) and the scaled y(i) = x(i)/m.
//
// Only records of weight 1 are accepted: these statistics index the records
// while the mean counts every weight, and the tables are keyed by the record
// count, so merged records have no sound value.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "samples/Sample.h"

struct FittedSample {
    const Sample* sample = nullptr;
    int n = 0;
    double m = 0;

    double x(int i) const { return sample->OrderedXa(i - 1); }
    double F(int i) const { return 1 - std::exp(-x(i) / m); }
    double y(int i) const { return x(i) / m; }
};

// False when the request names no sample, its records are not all of weight
// 1, it has none, or its mean is not a finite number (a value that is not).
inline bool FitSample(ParametersSet* request, FittedSample& fitted) {
    Sample* sample = TestedSampleOfUnitWeights(request);
    if (sample == nullptr || sample->Count() < 1) return false;
    fitted.sample = sample;
    fitted.n = sample->Count();
    fitted.m = sample->Mean();
    return std::isfinite(fitted.m);
}

// x(1) >= 0 and a mean that is not 0 (a value that is not a number fails).
inline bool NonNegativeWithMean(const FittedSample& s) { return s.x(1) >= 0 && s.m != 0; }
