#pragma once
// The guard of the statistics that divide by a spread of the sample, and
// that spread.

#include <cmath>

#include "samples/Sample.h"

// True when there is a sample of at least two records whose smallest and
// largest values differ. Equal values would leave only the mean's rounding
// in a variance, so a test of v > 0 is not enough.
inline bool HasSpread(const Sample* sample) {
    return sample != nullptr && sample->Count() >= 2 && sample->OrderedXa(0) < sample->OrderedXa(sample->Count() - 1);
}

// The standard deviation with divisor n, read only once the values are known
// to differ (so that n >= 2).
inline double DeviationOfN(Sample& sample) {
    const int n = sample.Count();
    return std::sqrt(sample.Variance() * (n - 1) / n);
}
