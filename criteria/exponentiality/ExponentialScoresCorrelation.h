#pragma once
// n(1 - r²), r the correlation of the scaled order statistics x(k)/x̄ with
// scores c(k) of the unit exponential law: the statistic of the two
// correlation tests, which differ only in their scores. A negative
// smallest value rejects; a zero spread of either side (one record, equal
// values) has no correlation.
//
// score(k, n) is called for k = 1, ..., n in order, twice over.

#include <cmath>

#include "criteria/exponentiality/FittedExponential.h"

template <class Scores>
double ExponentialScoresCorrelationStatistic(ParametersSet* request, Scores&& score) {
    FittedSample s;
    if (!FitSample(request, s)) return kStatisticNotComputed;
    if (!(s.x(1) >= 0)) return kStatisticRejects;
    if (s.m == 0) return kStatisticNotComputed;
    const int n = s.n;
    double sumY = 0, sumC = 0;
    for (int k = 1; k <= n; ++k) {
        sumY += s.y(k);
        sumC += score(k, n);
    }
    const double meanY = sumY / n, meanC = sumC / n;
    double sxy = 0, syy = 0, scc = 0;
    for (int k = 1; k <= n; ++k) {
        const double dy = s.y(k) - meanY, dc = score(k, n) - meanC;
        sxy += dy * dc;
        syy += dy * dy;
        scc += dc * dc;
    }
    if (syy == 0 || scc == 0) return kStatisticNotComputed;
    const double r = sxy / std::sqrt(syy * scc);
    return ComputedOrNot(n * (1 - r * r));
}
