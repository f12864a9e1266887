#pragma once
// The normalised spacings D(j) = (n - j + 1)(x(j) - x(j - 1)), x(0) = 0, of
// an ascending sample split into two sums, for the Gnedenko and Harris
// tests: D(j) goes to the first sum where inFirst(j) holds. Summed in long
// double, in ascending j.

#include "samples/Sample.h"

template <class InFirst>
void NormalisedSpacingSums(const Sample& sample, InFirst inFirst, long double& first, long double& rest) {
    const int n = sample.Count();
    first = 0;
    rest = 0;
    double previous = 0;
    for (int j = 1; j <= n; ++j) {
        const double x = sample.OrderedXa(j - 1);
        const long double d = static_cast<long double>(n - j + 1) * (x - previous);
        previous = x;
        if (inFirst(j))
            first += d;
        else
            rest += d;
    }
}
