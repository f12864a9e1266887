#include "criteria/normality/SpacingEntropy.h"

#include <cmath>
#include <numbers>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/OrderedValues.h"
#include "criteria/normality/SampleSpread.h"

namespace {

// Σ ln(factor) as the logarithm of a running product renormalised by frexp:
// one logarithm per call instead of one per factor, the main cost of these
// statistics. Every factor here is a positive finite ratio of spacings, far
// from the ends of the double range; each product adds half a unit in the
// last place, about n·1e-16 relative in all, far below what a table of
// percentage points resolves.
class LogSum {
public:
    void Add(double factor) {
        product_ *= factor;
        if (!(product_ > 1e-200 && product_ < 1e200)) {
            int e = 0;
            product_ = std::frexp(product_, &e);
            exponent_ += e;
        }
    }
    double Value() const { return std::log(product_) + exponent_ * std::numbers::ln2; }

private:
    double product_ = 1;
    long exponent_ = 0;
};

// The spacing of the window around k with both ends clamped.
double ClampedSpacing(const OrderedValues& x, int k, int m) { return x.Clamped(k + m) - x.Clamped(k - m); }

}  // namespace

double VasicekEntropyEstimate(Sample& sample, int m) {
    const OrderedValues x(sample, m);
    const int n = x.n();
    if (n == 0) return kStatisticNotComputed;
    LogSum sumLog;
    for (int k = 1; k <= n; ++k) {
        const double d = ClampedSpacing(x, k, m);
        if (d == 0) return 0;
        sumLog.Add(d);
    }
    const double H = sumLog.Value() / n;
    return ComputedOrNot(std::exp(H + std::log(static_cast<double>(n)) - std::log(2 * m * DeviationOfN(sample))));
}

double CorreaEntropyEstimate(Sample& sample, int m) {
    const OrderedValues x(sample, m);
    const int n = x.n();
    if (n == 0) return kStatisticNotComputed;
    const int width = 2 * m + 1;
    LogSum sumT;
    for (int k = 1; k <= n; ++k) {
        // The window is sorted, so it is constant exactly when its clamped
        // ends are equal; then S1 = S2 = 0. A single deviation of 0 (an
        // evenly spaced window) is an ordinary term. The ends are compared
        // rather than S2 tested, because the rounded mean of equal values
        // may differ from them and leave S2 > 0 with S1 = 0.
        if (ClampedSpacing(x, k, m) == 0) return 0;
        double sum = 0;
        for (int j = k - m; j <= k + m; ++j) sum += x.Clamped(j);
        const double a = sum / width;
        double S1 = 0, S2 = 0;
        for (int j = k - m; j <= k + m; ++j) {
            const double e = x.Clamped(j) - a;
            S1 += (j - k) * e;
            S2 += e * e;
        }
        sumT.Add(S1 / (n * S2));
    }
    const double H = -sumT.Value() / n;
    return ComputedOrNot(std::exp(H) / DeviationOfN(sample));
}

double EbrahimiEntropyEstimate(Sample& sample, int m) {
    const OrderedValues x(sample, m);
    const int n = x.n();
    if (n == 0) return kStatisticNotComputed;
    LogSum sumT;
    for (int k = 1; k <= n; ++k) {
        const double d = ClampedSpacing(x, k, m);
        // The rules in this order: for n < 2m a position k <= m keeps the
        // first even when k > n - m.
        const double c = k <= m       ? 1 + static_cast<double>(k - 1) / m
                         : k <= n - m ? 2.0
                                      : 1 + static_cast<double>(n - k) / m;
        if (d == 0) return 0;
        sumT.Add(n * d / (m * c));
    }
    const double H = sumT.Value() / n;
    return ComputedOrNot(std::exp(H) / DeviationOfN(sample));
}

double VanEsEntropyEstimate(Sample& sample, int m) {
    const OrderedValues x(sample, 0);
    const int n = x.n();
    if (n <= m) return kStatisticNotComputed;
    LogSum sumT;
    for (int k = 1; k <= n - m; ++k) {
        const double d = x(k + m) - x(k);
        if (d == 0) return 0;
        sumT.Add(d * (n + 1) / m);
    }
    double harmonic = 0;
    for (int j = m; j <= n; ++j) harmonic += 1.0 / j;
    const double H = sumT.Value() / (n - m) + harmonic + std::log(static_cast<double>(m)) - std::log(n + 1.0);
    return ComputedOrNot(std::exp(H) / DeviationOfN(sample));
}
