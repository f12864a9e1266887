/*
 * Turns alpha into critical values with quantiles of the H0 sample, sums the weights of the H1
 * records beyond them and divides by the H1 volume. Both scans need OrderedXa to rise with the
 * index: each starts at its end of the sample and stops at the first record outside its tail.
 */
#include "ui/simulation/PowerShares.h"

#include <cstdint>

#include "samples/Sample.h"

namespace simui {

namespace {

// Q0(p) of the sample's records: for an exact sample the empirical
// quantile, averaging the two neighbours at an exact hit of p.
double Quantile(const Sample& h0, double p) { return h0.IntervalQuantile(p); }

std::int64_t WeightFromTop(const Sample& h1, double c) {
    std::int64_t sum = 0;
    for (int i = h1.Count() - 1; i >= 0 && h1.OrderedXa(i) >= c; --i) sum += h1.OrderedXaWeight(i);
    return sum;
}

std::int64_t WeightFromBottom(const Sample& h1, double c) {
    std::int64_t sum = 0;
    for (int i = 0; i < h1.Count() && h1.OrderedXa(i) < c; ++i) sum += h1.OrderedXaWeight(i);
    return sum;
}

double Share(std::int64_t weight, const Sample& h1) {
    const double V = static_cast<double>(h1.Volume());
    return V > 0 ? static_cast<double>(weight) / V : 0.0;
}

}  // namespace

double UpperTailShare(double alpha, const Sample& h0, const Sample& h1) {
    return Share(WeightFromTop(h1, Quantile(h0, 1 - alpha)), h1);
}

double LowerTailShare(double alpha, const Sample& h0, const Sample& h1) {
    return Share(WeightFromBottom(h1, Quantile(h0, alpha)), h1);
}

double TwoTailShare(double alpha, const Sample& h0, const Sample& h1) {
    // Alpha 0.1 gives h = 0.05: the upper tail starts at Q0(0.95), the lower one lies below
    // Q0(0.05).
    const double h = alpha * 0.5;
    return Share(WeightFromTop(h1, Quantile(h0, 1 - h)) + WeightFromBottom(h1, Quantile(h0, h)), h1);
}

}  // namespace simui
