// Autocorrelation tests of a normal sample: four normalisations of the
// circular serial correlation of lag 1, and the sum of the ordinary
// autocorrelations of lags 1 and 2.
//
// The circular correlation is formed from the deviations from the mean: it
// equals (nP + n·x0·x(n-1) - Sx²) / (nQ - Sx²) of the raw power sums, without
// their cancellation, so that adding a constant to the data changes nothing.
#include <cmath>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

double MeanOf(const double* x, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += x[i];
    return sum / n;
}

// The circular correlation of lag 1; NaN for a constant sample.
double CircularCorrelation(const double* x, int n) {
    const double m = MeanOf(x, n);
    double products = (x[n - 1] - m) * (x[0] - m), squares = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - m;
        squares += d * d;
        if (i + 1 < n) products += d * (x[i + 1] - m);
    }
    return squares > 0 ? products / squares : NAN;
}

}  // namespace

double Autocorrelation(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    const double dn = n;
    const double e = -1 / (dn - 1), v = dn * (dn - 3) / ((dn + 1) * (dn - 1) * (dn - 1));
    if (!(v > 0)) return kNotStandardised;
    return ComputedOrNot((CircularCorrelation(x, n) - e) / std::sqrt(v));
}

double LjungBox(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    const double dn = n;
    return ComputedOrNot(CircularCorrelation(x, n) * std::sqrt(dn * (dn + 2) / (dn - 1)));
}

double Moran(const double* x, int n) {
    if (n < 3) return kStatisticNotComputed;
    const double dn = n;
    return ComputedOrNot(std::sqrt(dn - 1) * (dn * CircularCorrelation(x, n) + 1) / (dn - 2));
}

double DuforRoy(const double* x, int n) {
    if (n < 3) return kStatisticNotComputed;
    const double dn = n;
    return ComputedOrNot(std::sqrt((dn - 1) / (dn * (dn - 2))) * (dn * CircularCorrelation(x, n) + 1));
}

double AutocorrelationSum(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    const double dn = n;
    const double e = -(2 * dn - 3) / (dn * (dn - 1));
    const double v = (2 * dn * dn * dn * dn - 13 * dn * dn * dn + 15 * dn * dn + 28 * dn - 34) /
                     (dn * dn * (dn - 1) * (dn - 1) * (dn + 1));
    if (!(v > 0)) return kNotStandardised;
    const double m = MeanOf(x, n);
    double c0 = 0, c1 = 0, c2 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - m;
        c0 += d * d;
        if (i + 1 < n) c1 += d * (x[i + 1] - m);
        if (i + 2 < n) c2 += d * (x[i + 2] - m);
    }
    if (!(c0 > 0)) return kStatisticNotComputed;
    return ((c1 + c2) / c0 - e) / std::sqrt(v);
}

}  // namespace randomness
