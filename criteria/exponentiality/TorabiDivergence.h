#pragma once
// The mean over k of a divergence term g(r(k)) of r(k) = (2 - exp(-x(k)/x̄))/(1 + k/n):
// exp(r - 1) - r where 0 ≤ r ≤ 1, plus branch(r) where r ≥ 1 (both parts
// are 0 at r = 1). The two Torabi tests differ in the branch. A negative
// smallest value or a zero mean rejects; only records of weight 1 are
// accepted, the weighted mean meeting the record index.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"

template <class Branch>
double TorabiDivergence(ParametersSet* request, Branch&& branch) {
    FittedSample s;
    if (!FitSample(request, s)) return kStatisticNotComputed;
    if (!NonNegativeWithMean(s)) return kStatisticRejects;
    const int n = s.n;
    double sum = 0;
    for (int k = 1; k <= n; ++k) {
        const double r = (2 - std::exp(-s.y(k))) / (1 + static_cast<double>(k) / n);
        double g = 0;
        if (r >= 0 && r <= 1) g += std::exp(r - 1) - r;
        if (r >= 1) g += branch(r);
        sum += g;
    }
    return ComputedOrNot(sum / n);
}
