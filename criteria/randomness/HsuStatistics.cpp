// Hsu's tests of a change in variance, from the squared deviations of the
// observations from the sample median in recorded order.
//
// The G statistic averages, over the split points, Fisher's variance-ratio
// law at the ratio of the mean squared deviation after the split to the one
// before it. The law is evaluated directly as the regularised incomplete
// beta function (continued fraction with its prefactor in logarithms, about
// 1e-14 relative); as a law text Shift(Scale(D21(..),k/(n-k)),0) it would
// differ only by the sixteen-digit text of the scale.
#include <cmath>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"
#include "distributions/DiscreteLaw.h"

namespace randomness {

namespace {

// e[j] = (x[j] - median)².
void SquaredDeviations(const double* x, int n, double* e) {
    const double med = Median(x, n);
    for (int j = 0; j < n; ++j) e[j] = (x[j] - med) * (x[j] - med);
}

}  // namespace

double FisherCdf(double g, double d1, double d2) {
    if (!(g > 0)) return 0;
    const double t = d1 * g;
    return RegularizedIncompleteBeta(t / (t + d2), d1 * 0.5, d2 * 0.5);
}

double HsuH(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    Buffer<double> e(static_cast<std::size_t>(n));
    SquaredDeviations(x, n, e.data());
    double weighted = 0, total = 0;
    for (int j = 0; j < n; ++j) {
        weighted += j * e[j];
        total += e[j];
    }
    // Every observation at the median: no scale to compare.
    if (!(total > 0)) return kStatisticNotComputed;
    const double h = weighted / ((n - 1) * total);
    const double v = (n + 1.0) / (6.0 * (n - 1) * (n + 2.0));
    return v > 0 ? (h - 0.5) / std::sqrt(v) : kNotStandardised;
}

double HsuG(const double* x, int n) {
    if (n < 2) return 0;
    Buffer<double> e(static_cast<std::size_t>(n));
    SquaredDeviations(x, n, e.data());
    double total = 0;
    for (int j = 0; j < n; ++j) total += e[j];
    // A first part without spread, relative to the whole, gets the ratio 1.
    const double tolerance = 1e-7 * total;
    double first = 0, sum = 0;
    for (int k = 1; k < n; ++k) {
        first += e[k - 1];
        const double g = std::fabs(first) > tolerance ? (total - first) * k / (first * (n - k)) : 1.0;
        sum += FisherCdf(g, n - k, k);
    }
    return sum / (n - 1);
}

}  // namespace randomness
