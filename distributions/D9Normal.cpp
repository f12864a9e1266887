/*
 * Provides the standard normal law: distribution function and upper tail through erfc, density,
 * quantile, random values by inversion, grouping tables and direct maximum likelihood. The checked
 * variants return the plain result when it passes a test and otherwise fall back on the base
 * class. Random and QuantileValues split a probability u into u - 0.5 and the distance to the
 * nearer end before calling the quantile routines. One fit object solves both the normal law and
 * the law of e^X, the latter from moments of ln(x - threshold).
 */
#include "distributions/D9Normal.h"

#include "core/NormalQuantile.h"
#include "core/Rng.h"
#include "distributions/GroupingTable.h"
#include "distributions/Guarded.h"
#include "distributions/DirectFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSqrt2Pi = 2.50662827463100050242;   // sqrt(2 pi)
constexpr double kInvSqrt2 = 0.70710678118654752440;  // 1 / sqrt(2)

// Boundaries of the asymptotically optimal grouping, for an estimated shift
// (k = 1..9), an estimated scale (k = 1..9; rows with odd k are not
// symmetric), and for nothing or both estimated (k = 2..14).
// clang-format off
constexpr double kShiftTable[] = {
    0.0,
    -0.612, 0.612,
    -0.9816, 0.0, 0.9816,
    -1.2444, -0.3823, 0.3823, 1.2444,
    -1.4468, -0.6589, 0.0, 0.6589, 1.4468,
    -1.6108, -0.8744, -0.2803, 0.2803, 0.8744, 1.6108,
    -1.7479, -1.0499, -0.5005, 0.0, 0.5005, 1.0499, 1.7479,
    -1.8655, -1.1976, -0.6812, -0.2218, 0.2218, 0.6812, 1.1976, 1.8655,
    -1.9682, -1.3246, -0.8338, -0.4047, 0.0, 0.4047, 0.8338, 1.3246, 1.9682,
};

constexpr double kScaleTable[] = {
    -1.575,
    -1.4821, 1.4821,
    -2.0249, -1.1865, 1.452,
    -1.9956, -1.1401, 1.1401, 1.9958,
    -2.3269, -1.619, -0.9837, 1.119, 1.9821,
    -2.313, -1.6002, -0.9558, 0.9558, 1.6002, 2.313,
    -2.5488, -1.9105, -1.3848, -0.8548, 0.94, 1.5897, 2.3053,
    -2.5408, -1.9003, -1.3715, -0.8355, 0.8355, 1.3715, 1.9003, 2.5408,
    -2.7223, -2.1286, -1.6602, -1.226, -0.7634, 0.8233, 1.3632, 1.8939, 2.5358,
};

constexpr double kBothTable[] = {
    -1.1106, 1.1106,
    -1.3834, 0.0, 1.3834,
    -1.6961, -0.6894, 0.6894, 1.6961,
    -1.8817, -0.997, 0.0, 0.997, 1.8817,
    -2.06, -1.2647, -0.4918, 0.4918, 1.2647, 2.06,
    -2.1954, -1.4552, -0.7863, 0.0, 0.7863, 1.4552, 2.1954,
    -2.3188, -1.6218, -1.0223, -0.3828, 0.3828, 1.0223, 1.6218, 2.3188,
    -2.4225, -1.7578, -1.2046, -0.6497, 0.0, 0.6497, 1.2046, 1.7578, 2.4225,
    -2.5167, -1.8784, -1.3602, -0.8621, -0.3143, 0.3143, 0.8621, 1.3602, 1.8784, 2.5167,
    -2.5993, -1.9028, -1.4914, -1.0331, -0.5334, 0.0, 0.5334, 1.0331, 1.4914, 1.9028, 2.5993,
    -2.6746, -2.0762, -1.6068, -1.1784, -0.7465, -0.2669, 0.2669, 0.7465, 1.1784, 1.6068, 2.0762, 2.6746,
    -2.7436, -2.1609, -1.7092, -1.3042, -0.9065, -0.4818, 0.0, 0.4818, 0.9065, 1.3042, 1.7092, 2.1609, 2.7436,
    -2.8069, -2.2378, -1.8011, -1.415, -1.0435, -0.659, -0.2325, 0.2325, 0.659, 1.0435, 1.415, 1.8011, 2.2378, 2.8069,
};
// clang-format on

constexpr GroupingTable kShift(kShiftTable, 1, 9);
constexpr GroupingTable kScale(kScaleTable, 1, 9);
// The first row is 2, matching kBothTable, whose opening pair belongs to k = 2; there is no row
// for k = 1.
constexpr GroupingTable kBoth(kBothTable, 2, 14);

const GroupingTable* TableFor(int estimatedMask) { return LocationScaleTable(estimatedMask, &kShift, &kScale, &kBoth); }

}  // namespace

D9::D9() { SetCode("D9"); }

Distribution* D9::Clone() const { return new D9(); }

std::string D9::GetName(int shortForm) const { return shortForm ? "N" : "Нормальное"; }
std::string D9::GetDescription(int shortForm) const { return GetName(shortForm); }

// 0.5 + sign(x) * 0.5 * P(1/2, x^2/2), written through the complementary
// error function so that the lower tail keeps its relative precision instead
// of cancelling against 0.5. Random values invert this function some ten
// times per draw, so it stays in double precision.
double D9::Cdf(double x) const { return 0.5 * std::erfc(-x * kInvSqrt2); }
double D9::CheckedCdf(double x) const {
    // Past the bounds the limits are returned without evaluating erfc. NaN passes both comparisons
    // and reaches the test of F.
    if (x < -kInfiniteBound) return 0;
    if (x > kInfiniteBound) return 1;
    const double F = Cdf(x);
    if (fpguard::IsProbability(F)) [[likely]]
        return F;
    return Distribution::CheckedCdf(x);
}

// Not 1 - Cdf(x): at x = 10 Cdf rounds to 1 and the difference would be 0, while erfc still gives
// about 7.6e-24.
double D9::Survival(double x) const { return 0.5 * std::erfc(x * kInvSqrt2); }

double D9::Density(double x) const { return std::exp(-x * x * 0.5) / kSqrt2Pi; }
double D9::CheckedDensity(double x) const {
    const double f = Density(x);
    if (fpguard::IsDensityValue(f)) [[likely]]
        return f;
    return Distribution::CheckedDensity(x);
}
double D9::DensityDx(double x) const { return -x * Density(x); }
double D9::DensityDx2(double x) const { return Density(x) * (x * x - 1); }

double D9::Random() {
    const double u = UniformDraw();
    // The second argument is the distance to the nearer end: u = 0.9 gives 0.4 and 0.1.
    return NormalQuantile(u - 0.5, u < 0.5 ? u : 1 - u);
}

void D9::RandomValues(double* out, std::size_t n) { RandomValuesByInversion(out, n); }

void D9::QuantileValues(const double* p, double* out, std::size_t n) const {
    // Two stack buffers of this size make an allocation here unnecessary for any n; n = 600 runs
    // as blocks of 256, 256 and 88.
    constexpr std::size_t kBlock = 256;
    double q[kBlock], r[kBlock];
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = n - first < kBlock ? n - first : kBlock;
        bool inside = true;
        for (std::size_t i = 0; i < count; ++i) {
            const double u = p[first + i];
            // Gathered with &= instead of leaving the loop, so q and r are filled for the whole
            // block. NaN fails the comparisons and clears the flag.
            inside &= u > 0 && u < 1;
            q[i] = u - 0.5;
            // min(u, 1 - u) is NormalQuantile's u < 0.5 ? u : 1 - u,
            // without a branch that uniform values mispredict half the time.
            r[i] = std::min(u, 1 - u);
        }
        if (inside) {
            NormalQuantiles(q, r, out + first, count);
        } else {
            // One value outside (0, 1) sends its whole block through Quantile, which maps such
            // values to the infinite bounds; the batch routine receives only inner values.
            for (std::size_t i = 0; i < count; ++i) out[first + i] = Quantile(p[first + i]);
        }
    }
}

int D9::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    return table != nullptr && table->Has(boundaryCount) ? 1 : 0;
}

double D9::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    // 0 is also a real boundary, the middle one in the odd rows of kShiftTable and kBothTable, so
    // only HasOptimalGrouping tells whether a table applies.
    return table != nullptr ? table->Point(k, boundaryCount) : 0;
}

double D9::Quantile(double p) const {
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    return NormalQuantile(p);
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

bool NormalEstimate(const FitRecords& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    double N = 0, sum = 0;
    if (!ForEachValue(sample, [&](double x, double w) {
            N += w;
            sum += w * x;
        }))
        return false;
    if (!(N > 0)) return false;
    // A fixed mean takes effect before the squares are summed, so sd becomes the spread about it:
    // for 1, 2 and 6 the sample mean 3 gives sqrt(14 / 3), a fixed mean of 2 gives sqrt(17 / 3).
    const double mean = law.GetEstimated(kShift) != 0 ? sum / N : law.GetParameter(kShift);
    double squares = 0;
    ForEachValue(sample, [&](double x, double w) { squares += w * (x - mean) * (x - mean); });
    const double sd = law.GetEstimated(kScale) != 0 ? std::sqrt(squares / N) : law.GetParameter(kScale);
    const int index[2] = {kScale, kShift};
    const double value[2] = {sd, mean};
    return Accept(law, index, value, 2);
}

bool LogNormalEstimate(const FitRecords& sample, Distribution& law, int threshold) {
    constexpr int kScale = 0, kMean = 1;
    // The logarithms need a known threshold, so an estimated one is refused; a negative index
    // means no threshold, with c = 0.
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    const double c = threshold >= 0 ? law.GetParameter(threshold) : 0;
    RunningMoments m;
    bool inside = true;
    if (!ForEachValue(sample, [&](double x, double w) {
            const double y = x - c;
            // The return leaves only the lambda, not the pass over the sample, so the flag carries
            // the failure to the check after it.
            if (!(y > 0)) {
                inside = false;
                return;
            }
            m.Add(std::log(y), w);
        }))
        return false;
    const double N = m.N;
    double mean = m.mean, squares = m.squares;
    if (!inside || !(N > 0)) return false;
    if (law.GetEstimated(kMean) == 0) {
        // Moves the squares to the fixed mean a by Σw(y - a)² = Σw(y - mean)² + N d², without
        // taking the logarithms again. Logarithms 0 and 2 have mean 1 and squares 2; about a = 0
        // they become 2 + 2 · 1 = 4. d must be computed before mean is overwritten.
        const double d = mean - law.GetParameter(kMean);
        squares += N * d * d;
        mean = law.GetParameter(kMean);
    }
    const double sd = law.GetEstimated(kScale) != 0 ? std::sqrt(squares / N) : law.GetParameter(kScale);
    const int index[2] = {kScale, kMean};
    const double value[2] = {sd, mean};
    return Accept(law, index, value, 2);
}

class NormalFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool) const override {
        return NormalEstimate(sample, law);
    }
    // e^X, X normal: mean and spread of ln(x - threshold).
    bool SolvesLogarithm() const override { return true; }
    bool EstimateLogarithm(const FitRecords& sample, Distribution& law, int threshold) const override {
        return WithinBounds(sample, law, [&] { return LogNormalEstimate(sample, law, threshold); });
    }
};

constexpr NormalFit kFit;

}  // namespace

// D9 objects share this one constant, which has static storage and is not the caller's to delete.
const DirectFit* D9::DirectMaximumLikelihood() const { return &kFit; }
