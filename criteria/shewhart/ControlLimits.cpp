/*
 * Computes the centre, control and warning lines of Shewhart charts by three routes: from a known
 * normal law, from quantiles of simulated statistics, and from block averages multiplied by
 * factors. The range of normal samples is handled by Simpson quadrature, whose moments feed both
 * the factors and the centre line of the range chart. For the block route, SummariseBlocks and
 * FactorsFor must run with the same n before StandardLimits. Functions returning bool leave their
 * output argument untouched when they return false. The only shared mutable state is the
 * mutex-guarded cache of range moments.
 */
#include "criteria/shewhart/ControlLimits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "core/ChiSquare.h"
#include "core/NormalQuantile.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "samples/Sample.h"

namespace shewhart {

namespace {

constexpr double kGridStep = 0.01;
constexpr double kValueBound = 9;   // Φ(-9) ≈ 1e-19: nothing of the range lies beyond
constexpr double kRangeBound = 12;  // P(W > 12) < 1e-17 for n <= 25

// b(n) for n = 2 .. 20, as published.
constexpr double kMedianFactors[] = {1.000, 1.160, 1.092, 1.198, 1.136, 1.214, 1.159, 1.223, 1.175, 1.229,
                                     1.190, 1.233, 1.195, 1.237, 1.202, 1.238, 1.207, 1.239, 1.212};

double Phi(double x) { return NormalTail(x, 0); }
double Density(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2 * M_PI); }

// Repeated squaring: for k = 5 the result picks up x, skips x², then picks up x⁴. An exponent of
// zero gives 1, even for x = 0.
double IntPower(double x, int k) {
    double r = 1;
    for (; k > 0; k >>= 1, x *= x)
        if (k & 1) r *= x;
    return r;
}

// The pattern 1, 4, 2, ..., 4, 1 is a valid Simpson rule only when last is even; last = 4 gives 1,
// 4, 2, 4, 1.
double SimpsonWeight(int i, int last) { return i == 0 || i == last ? 1 : (i % 2 == 1 ? 4 : 2); }

double RoundTo3(double x) { return std::round(x * 1000) / 1000; }

RangeMoments ComputeRangeMoments(int n) {
    const int M = static_cast<int>(std::lround(2 * kValueBound / kGridStep));  // even
    const int K = static_cast<int>(std::lround(kRangeBound / kGridStep));      // even
    // Both integrals share one step, so Φ(x + w) is simply phi[i + k]. The table needs M + K + 1 =
    // 1800 + 1200 + 1 entries, and it spares a normal tail call in each of the roughly two million
    // inner steps.
    std::vector<double> phi(M + K + 1);
    for (int j = 0; j <= M + K; ++j) phi[j] = Phi(-kValueBound + j * kGridStep);
    std::vector<double> weightedDensity(M + 1);
    for (int i = 0; i <= M; ++i)
        weightedDensity[i] = SimpsonWeight(i, M) * Density(-kValueBound + i * kGridStep) * kGridStep / 3;
    // ∫ (1 - F(w)) dw and ∫ 2w (1 - F(w)) dw, F(w) = n ∫ φ(x) (Φ(x + w) - Φ(x))^(n-1) dx.
    double mean = 0, square = 0;
    for (int k = 0; k <= K; ++k) {
        double F = 0;
        for (int i = 0; i <= M; ++i) F += weightedDensity[i] * IntPower(phi[i + k] - phi[i], n - 1);
        const double tail = 1 - n * F;
        const double w = k * kGridStep;
        const double weight = SimpsonWeight(k, K) * kGridStep / 3;
        mean += weight * tail;
        square += weight * 2 * w * tail;
    }
    // The two tail integrals are E(W) and E(W²), hence the standard deviation by subtraction.
    return {mean, std::sqrt(square - mean * mean)};
}

}  // namespace

// Ratio of the expected sample standard deviation to sigma in normal samples. Logarithms of the
// gamma function are subtracted because the gammas themselves overflow for large n. For n = 2 it
// gives about 0.798.
double C4(int n) {
    if (n < 2) return 0;
    return std::sqrt(2.0 / (n - 1)) * std::exp(std::lgamma(n / 2.0) - std::lgamma((n - 1) / 2.0));
}

RangeMoments NormalRangeMoments(int n) {
    static std::mutex lock;
    static std::map<int, RangeMoments> known;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = known.find(n);
        if (it != known.end()) return it->second;
    }
    // The lock is released during the slow integration, so callers with cached sizes are not held
    // up. Two threads may compute the same n at once; both then store the same moments.
    const RangeMoments moments = ComputeRangeMoments(n);
    std::lock_guard<std::mutex> guard(lock);
    known[n] = moments;
    return moments;
}

// Uses half the grid step of the moments. The negated comparison also sends a NaN width to 0, and
// the clamp removes quadrature error that would carry the result outside [0, 1].
double NormalRangeCdf(double w, int n) {
    if (!(w > 0)) return 0;
    const double h = kGridStep / 2;
    const int M = static_cast<int>(std::lround(2 * kValueBound / h));
    double F = 0;
    for (int i = 0; i <= M; ++i) {
        const double x = -kValueBound + i * h;
        F += SimpsonWeight(i, M) * Density(x) * IntPower(Phi(x + w) - Phi(x), n - 1);
    }
    return std::clamp(n * F * h / 3, 0.0, 1.0);
}

// Bisection relying on the distribution function growing with w. The bracket [0, 24] shrinks below
// 1e-12 after 45 halvings, each costing a full integration, so calls are not cheap.
double NormalRangeQuantile(double p, int n) {
    double lo = 0, hi = 2 * kRangeBound;
    while (hi - lo > 1e-12) {
        const double mid = (lo + hi) / 2;
        (NormalRangeCdf(mid, n) < p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

bool FactorsFor(int n, ShewhartFactors& factors) {
    if (n < kFirstFactorSize || n > kLastFactorSize) return false;
    const double c4 = C4(n);
    const RangeMoments range = NormalRangeMoments(n);
    // Three standard deviations of S relative to its mean. For n = 5, c4 is about 0.940 and the
    // spread 1.089, so B4 = 2.089, while B3 would be negative and is held at 0 because a deviation
    // cannot be below it.
    const double spreadOfS = 3 * std::sqrt(1 - c4 * c4) / c4;
    const double spreadOfR = 3 * range.d3 / range.d2;
    factors.A2 = RoundTo3(3 / (range.d2 * std::sqrt(n)));
    factors.A3 = RoundTo3(3 / (c4 * std::sqrt(n)));
    factors.B3 = RoundTo3(std::max(0.0, 1 - spreadOfS));
    factors.B4 = RoundTo3(1 + spreadOfS);
    factors.D3 = RoundTo3(std::max(0.0, 1 - spreadOfR));
    factors.D4 = RoundTo3(1 + spreadOfR);
    return true;
}

double MedianFactor(int n) {
    if (n == 1) return 1;
    // Zero marks a size outside the table, and NormalLimits turns it into a failure.
    if (n < 2 || n > 20) return 0;
    return kMedianFactors[n - 2];
}

bool NormalLimits(ChartKind kind, double mean, double sigma, int n, double pControl, double pWarning,
                  ControlLimits& limits) {
    if (n < 1) return false;
    // Each tail gets half the probability: pControl = 0.0027 gives a quantile close to 3, the
    // usual three-sigma line.
    const double zc = NormalQuantile(1 - pControl / 2);
    const double zw = NormalQuantile(1 - pWarning / 2);
    const double root = std::sqrt(static_cast<double>(n));
    double centre = mean, A = 0, W = 0;
    switch (kind) {
        case ChartKind::Mean:
        case ChartKind::MovingMean:
            A = sigma * zc / root;
            W = sigma * zw / root;
            break;
        case ChartKind::Median:
        case ChartKind::MovingMedian: {
            const double b = MedianFactor(n);
            if (b == 0) return false;
            A = b * sigma * zc / root;
            W = b * sigma * zw / root;
            break;
        }
        case ChartKind::Individual:
            A = sigma * zc;
            W = sigma * zw;
            break;
        case ChartKind::Extremes:
            // The largest of n independent values stays below z with probability Φ(z)^n. Setting
            // that to 1 - pControl/2 gives the n-th root here; for n = 1 it equals the individual
            // chart. The lower line follows by symmetry for the smallest value.
            A = sigma * NormalQuantile(std::pow(1 - pControl / 2, 1.0 / n));
            W = sigma * NormalQuantile(std::pow(1 - pWarning / 2, 1.0 / n));
            break;
        case ChartKind::StandardDeviation: {
            if (n < 2) return false;
            // The chi-square law of n - 1 degrees of freedom as the gamma law of
            // shape (n - 1)/2 under a scale of 2.
            DScale chiSquare(new D19((n - 1) / 2.0, 0), 2, 0);
            centre = sigma;
            // (n - 1)S²/σ² follows the chi-square law, so the root is the upper limit of S itself.
            // Sigma is subtracted because the common ending adds A back to the centre.
            A = sigma * std::sqrt(chiSquare.Quantile(1 - pControl) / (n - 1)) - sigma;
            W = sigma * std::sqrt(chiSquare.Quantile(1 - pWarning) / (n - 1)) - sigma;
            break;
        }
        case ChartKind::Range:
            if (n < 2) return false;
            // The range law is not symmetric, so its four lines are separate quantiles and skip
            // the common centre ± A, W ending.
            limits.centre = NormalRangeMoments(n).d2 * sigma;
            limits.upperControl = sigma * NormalRangeQuantile(1 - pControl, n);
            limits.upperWarning = sigma * NormalRangeQuantile(1 - pWarning, n);
            limits.lowerControl = sigma * NormalRangeQuantile(pControl / 2, n);
            limits.lowerWarning = sigma * NormalRangeQuantile(pWarning / 2, n);
            return true;
    }
    limits = {centre, centre + A, centre + W, centre - A, centre - W};
    return true;
}

ControlLimits SimulatedLimits(ChartKind kind, const Sample& statistics, double pControl, double pWarning) {
    const int count = statistics.Count();
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += statistics.xa(i);
    // For these two charts the upper lines take the whole probability, for the others half:
    // pControl = 0.0027 reads the 0.9973 quantile instead of 0.99865. The lower lines use half for
    // every kind.
    const bool oneSided = kind == ChartKind::StandardDeviation || kind == ChartKind::Range;
    auto Q = [&statistics](double p) { return statistics.IntervalQuantile(p); };
    ControlLimits limits;
    limits.centre = count > 0 ? sum / count : 0;
    limits.upperControl = Q(oneSided ? 1 - pControl : 1 - pControl / 2);
    limits.upperWarning = Q(oneSided ? 1 - pWarning : 1 - pWarning / 2);
    limits.lowerControl = Q(pControl / 2);
    limits.lowerWarning = Q(pWarning / 2);
    return limits;
}

BlockSummary SummariseBlocks(const std::vector<double>& values, int n) {
    BlockSummary summary;
    if (n < 1) return summary;
    // Integer division drops an incomplete last block: 23 values with n = 5 make 4 blocks and
    // leave 3 values unused. With no full block the return below avoids dividing by zero.
    summary.blocks = static_cast<int>(values.size() / static_cast<std::size_t>(n));
    if (summary.blocks == 0) return summary;
    double means = 0, ranges = 0, deviations = 0;
    for (int b = 0; b < summary.blocks; ++b) {
        const double* x = values.data() + static_cast<std::size_t>(b) * n;
        double sum = 0, lo = x[0], hi = x[0];
        for (int i = 0; i < n; ++i) {
            sum += x[i];
            lo = std::min(lo, x[i]);
            hi = std::max(hi, x[i]);
        }
        const double m = sum / n;
        double squares = 0;
        for (int i = 0; i < n; ++i) squares += (x[i] - m) * (x[i] - m);
        means += m;
        ranges += hi - lo;
        // A block of one value has no deviation; skipping it avoids 0/0, and meanDeviation stays
        // 0.
        if (n > 1) deviations += std::sqrt(squares / (n - 1));
    }
    summary.meanOfMeans = means / summary.blocks;
    summary.meanRange = ranges / summary.blocks;
    summary.meanDeviation = deviations / summary.blocks;
    return summary;
}

bool StandardLimits(ChartKind kind, const BlockSummary& blocks, const ShewhartFactors& factors,
                    ControlLimits& limits) {
    double centre = 0, upper = 0, lower = 0;
    switch (kind) {
        case ChartKind::Mean:
        case ChartKind::MovingMean:
            centre = blocks.meanOfMeans;
            // A3 belongs with the mean standard deviation; A2 is the factor for the mean range,
            // and the two cannot be swapped.
            upper = centre + factors.A3 * blocks.meanDeviation;
            lower = centre - factors.A3 * blocks.meanDeviation;
            break;
        case ChartKind::StandardDeviation:
            centre = blocks.meanDeviation;
            upper = factors.B4 * centre;
            lower = factors.B3 * centre;
            break;
        case ChartKind::Range:
            centre = blocks.meanRange;
            upper = factors.D4 * centre;
            lower = factors.D3 * centre;
            break;
        default:
            return false;
    }
    // This route has no warning lines, so both warning fields are set to the centre; callers must
    // not draw them as real limits.
    limits = {centre, upper, centre, lower, centre};
    return true;
}

}  // namespace shewhart
