/*
 * Computes two averages of spacing ratios from a sorted copy of the sample and combines them into
 * one sum of squared standardised values. T1 and T2 are written only when the result is Computed,
 * so callers must check it before passing them to OyaT12.
 */
#include "core/StopPoll.h"
#include "criteria/normality/OyaAverages.h"

#include <cmath>
#include <vector>

#include "samples/Sample.h"

OyaAverages OyaT1T2Averages(const Sample& sample, double& T1, double& T2) {
    const int n = sample.Count();
    if (n < 4) return OyaAverages::TooFew;
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = sample.OrderedXa(i);
    // The values ascend, so equal ends mean three equal values. Passing this check also keeps
    // every span below, which reaches at least two places, above zero.
    for (int i = 0; i + 2 < n; ++i)
        if (x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i) + 2]) return OyaAverages::Tied;

    double sum1 = 0, sum2 = 0;
    StopPoll stop;
    for (int i = 0; i + 2 < n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(n - i))) return OyaAverages::Stopped;
        const double xi = x[static_cast<std::size_t>(i)];
        // Over the inner indices i + 1 … k - 1 (t = index - i = 1 … m):
        // A = Σ (x - x(i)), B = Σ t·(x - x(i)).
        double A = 0, B = 0;
        for (int k = i + 2; k < n; ++k) {
            const int m = k - i - 1;
            const double inner = x[static_cast<std::size_t>(k) - 1] - xi;
            A += inner;
            B += m * inner;
            const double span = x[static_cast<std::size_t>(k)] - xi;
            // For values 0, 1, 3 the only triple has m = 1, A = 1 and span = 3, giving 1 - 1/3 =
            // 2/3, which is (3 - 1)/3.
            sum1 += m - A / span;
            if (m >= 2) sum2 += (2 * B - (m + 1) * A) / span;
        }
    }
    // The product is formed in long double because in int it would overflow for n above about
    // 1300.
    const double C3 = static_cast<double>(static_cast<long double>(n) * (n - 1) * (n - 2) / 6);
    const double C4 = static_cast<double>(static_cast<long double>(n) * (n - 1) * (n - 2) * (n - 3) / 24);
    T1 = sum1 / C3;
    T2 = sum2 / C4;
    return OyaAverages::Computed;
}

double OyaT12(double T1, double T2, double variance1, double variance2) {
    const double z1 = (T1 - 0.5) / std::sqrt(variance1);
    const double z2 = (T2 - 0.298746) / std::sqrt(variance2);
    return z1 * z1 + z2 * z2;
}
