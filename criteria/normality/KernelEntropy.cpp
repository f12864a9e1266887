#include "core/StopPoll.h"
#include "criteria/normality/KernelEntropy.h"

#include <cmath>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/OrderedValues.h"

namespace {

// 1/sqrt(2π): the standard normal density is written out here rather than
// asked of a law object, one virtual call per pair being the whole cost.
constexpr double kInvSqrt2Pi = 0.398942280401432677939946059934;

// H of either estimator; weighted by the window widths when weighted is set.
double KernelEntropyEstimate(Sample& sample, int m, bool weighted) {
    const OrderedValues x(sample, m);
    const int n = x.n();
    if (n == 0) return kStatisticNotComputed;
    // Any zero spacing decides before the kernel estimate is formed (its
    // bandwidth would then be 0 for a constant sample).
    for (int k = 1; k <= n; ++k)
        if (x.Clamped(k + m) == x.Clamped(k - m)) return 0;

    const double s = std::sqrt(sample.Variance() * (n - 1) / n);
    const double h = 1.06 * s * std::pow(static_cast<double>(n), -0.2);
    // f̂(x(j)) for every record once; φ((x(i) - x(j))/h) serves both i and j.
    WorkArray<double> f(n);
    for (int j = 0; j < n; ++j) f[j] = 1;  // the record itself: φ(0)
    StopPoll stop;  // up to n² kernels: a stopped run gives up
    for (int i = 1; i <= n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(n - i))) return kStatisticNotComputed;
        for (int j = i + 1; j <= n; ++j) {
            const double u = (x(j) - x(i)) / h;
            // Beyond 39 bandwidths exp gives exactly 0, and so for every
            // later, larger value: nothing is lost by stopping.
            if (u > 39) break;
            const double phi = std::exp(-0.5 * u * u);
            f[i - 1] += phi;
            f[j - 1] += phi;
        }
    }
    const double norm = kInvSqrt2Pi / (n * h);
    for (int j = 0; j < n; ++j) f[j] *= norm;

    double sumT = 0, sumW = 0;
    for (int k = 1; k <= n; ++k) {
        const int lo = k - m > 1 ? k - m : 1;
        const int hi = k + m < n ? k + m : n;
        double A = 0;
        for (int j = lo + 1; j <= hi; ++j) A += (x(j) - x(j - 1)) * (f[j - 1] + f[j - 2]) / 2;
        const double t = std::log((x(hi) - x(lo)) / A);
        double w = 1;
        if (weighted) {
            // The rules in this order, the last winning where they overlap.
            w = 2.0 * m;
            if (k <= m) w = m + k - 1;
            if (k > n - m) w = n - k + m;
        }
        sumT += w * t;
        sumW += w;
    }
    return ComputedOrNot(std::exp(sumT / sumW) / s);
}

}  // namespace

double ZamanzadeArghamiTZ1Estimate(Sample& sample, int m) { return KernelEntropyEstimate(sample, m, false); }

double ZamanzadeArghamiTZ2Estimate(Sample& sample, int m) { return KernelEntropyEstimate(sample, m, true); }
