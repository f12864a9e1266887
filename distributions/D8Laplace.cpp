/*
 * Gives the standard Laplace law in closed form, with a quantile, a table of grouping boundaries
 * and a direct maximum likelihood fit. The law object declares no parameters of its own; the fit
 * works on the Distribution passed to it, taking parameter 0 as the scale and 1 as the shift.
 * DirectMaximumLikelihood hands out the shared fit object, whose Estimate runs LaplaceEstimate
 * inside WithinBounds.
 */
#include "distributions/D8Laplace.h"

#include "core/SmallNumerics.h"
#include "distributions/GroupingTable.h"
#include "distributions/DirectFit.h"

#include <cmath>

namespace {

// Boundaries of the asymptotically optimal grouping, k = 1..10, as tabulated
// (the odd rows are not symmetric).
// clang-format off
constexpr double kLaplaceTable[] = {
    1.8416,
    -1.5936, 1.5936,
    -2.7044, -1.1121, 1.5183,
    -2.6112, -1.0176, 1.0176, 2.6112,
    -2.567, -0.9745, 0.8045, 1.8233, 3.4173,
    -3.3652, -1.7716, -0.7544, 0.7544, 1.7716, 3.3652,
    -3.3329, -1.7388, -0.7266, 0.6311, 1.3816, 2.3972, 3.9879,
    -3.9657, -2.372, -1.3545, -0.6004, 0.6004, 1.3545, 2.372, 3.9657,
    -3.9468, -2.3487, -1.3335, -0.5817, 0.5217, 1.1246, 1.8811, 2.9054, 4.5228,
    -4.465, -2.8714, -1.8538, -1.0997, -0.4993, 0.4993, 1.0997, 1.8538, 2.8714, 4.465,
};
// clang-format on

constexpr GroupingTable kTable(kLaplaceTable, 1, 10);

bool TableServes(int estimatedMask) { return estimatedMask == 0 || estimatedMask == 2 || estimatedMask == 3; }

}  // namespace

D8::D8() { SetCode("D8"); }

Distribution* D8::Clone() const { return new D8(); }

std::string D8::GetName(int shortForm) const { return shortForm ? "Лап" : "Лапласа"; }
std::string D8::GetDescription(int shortForm) const { return GetName(shortForm); }

// exp(x)/2 below 0, 1 - exp(-x)/2 above, exactly 0.5 at 0.
double D8::Cdf(double x) const {
    const long double s = Sign(x);
    // For x < 0 the first term is exactly 0, so the lower tail is a bare exponential without
    // cancellation: x = -2 gives 0.5 · 0.1353 = 0.0677.
    return static_cast<double>((s + 1) * 0.5L - s * 0.5L * std::exp(-std::fabs(static_cast<long double>(x))));
}

double D8::Density(double x) const {
    return static_cast<double>(0.5L * std::exp(-std::fabs(static_cast<long double>(x))));
}

// At x = 0 the density has a corner and no derivative; Sign makes the result 0 there.
double D8::DensityDx(double x) const { return Density(x) * -Sign(x); }
double D8::DensityDx2(double x) const { return Density(x); }

int D8::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) && kTable.Has(boundaryCount) ? 1 : 0;
}

double D8::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) ? kTable.Point(k, boundaryCount) : 0;
}

double D8::Quantile(double p) const {
    // The negated test catches NaN together with p at or below 0.
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    // Each half inverts its own branch of Cdf: p = 0.25 gives ln 0.5 = -0.693, and p = 0.75 gives
    // 0.693.
    return p < 0.5 ? std::log(2 * p) : -std::log(2 * (1 - p));
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

// Location: the weighted median; scale: the mean absolute deviation from the
// location. With an even split any location between the two middle values
// is a maximum; the midpoint is taken.
bool LaplaceEstimate(const FitRecords& sample, Distribution& law) {
    constexpr int kScale = 0, kShift = 1;
    Totals totals;
    if (!totals.Scan(sample) || !(totals.N > 0)) return false;
    double m = law.GetParameter(kShift);
    // A fixed location is kept, and the deviations below are then measured from it.
    if (law.GetEstimated(kShift) != 0) {
        Quartiles q;
        if (!q.Scan(sample, totals)) return false;
        m = q.median;
    }
    double deviation = 0;
    // Values 1, 2 and 6 of weight 1 have median 2 and deviation 1 + 0 + 4 = 5, so the estimated
    // scale is 5 / 3.
    ForEachValue(sample, [&](double x, double w) { deviation += w * std::fabs(x - m); });
    const double s = law.GetEstimated(kScale) != 0 ? deviation / totals.N : law.GetParameter(kScale);
    const int index[2] = {kScale, kShift};
    const double value[2] = {s, m};
    return Accept(law, index, value, 2);
}

class LaplaceFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool) const override {
        return WithinBounds(sample, law, [&] { return LaplaceEstimate(sample, law); });
    }
};

constexpr LaplaceFit kFit;

}  // namespace

// The fit object has static storage, so the pointer stays valid and the caller must not delete it.
const DirectFit* D8::DirectMaximumLikelihood() const { return &kFit; }
