#include "distributions/D15MinExtreme.h"

#include "distributions/ExtremeValueTables.h"
#include "distributions/ExtremeValueFit.h"

#include <cmath>

namespace {

// Cut-offs where the double exponential would underflow: A0 = -ln of the
// smallest normal double, C0 = ln A0; C1, C2, C3 where the density and its
// derivatives vanish.
constexpr double kA0 = 708.3964185322641;
constexpr double kC0 = 6.563003850181985;
constexpr double kC1 = 6.572537393831775;
constexpr double kC2 = 6.581412564617779;
constexpr double kC3 = 6.590526119462863;

// Boundaries of the asymptotically optimal grouping for an estimated scale,
// k = 1..10, the law's own (not the maximum law's mirrored).
// clang-format off
constexpr double kScaleTable[] = {
    -2.12913,
    -1.953204, 1.190566,
    -3.038772, -1.470478, 1.173254,
    -3.8206, -2.2779, -1.2567, 1.1659,
    -3.7461, -2.1974, -1.1664, 0.9493, 1.4968,
    -4.306, -2.7611, -1.7824, -1.0228, 0.9422, 1.4945,
    -4.8595, -3.2985, -2.32, -1.5852, -0.9493, 0.9382, 1.4916,
    -4.8124, -3.2516, -2.263, -1.5164, -0.8852, 0.8132, 1.2612, 1.6725,
    -5.1933, -3.6267, -2.6379, -1.9018, -1.3383, -0.8142, 0.807, 1.2587, 1.6707,
    -5.4821, -3.9122, -2.9214, -2.1912, -1.5991, -1.166, -0.7456, 0.8055, 1.2595, 1.6707,
};
// clang-format on

constexpr GroupingTable kScale(kScaleTable, 1, 10);

// The tables shared with the law of the maximum, which this law mirrors:
// boundary i of row k is minus the maximum law's boundary k - 1 - i.
const GroupingTable* MirroredTableFor(int estimatedMask) {
    return LocationScaleTable(estimatedMask, &extreme_value::kLocation, nullptr, &extreme_value::kBoth);
}

}  // namespace

D15::D15() { SetCode("D15"); }

Distribution* D15::Clone() const { return new D15(); }

std::string D15::GetName(int shortForm) const { return shortForm ? "Мин" : "Минимального значения"; }
std::string D15::GetDescription(int shortForm) const { return GetName(shortForm); }

// 1 - exp(-exp(x)), written with expm1 so that the lower tail keeps its
// digits.
double D15::Cdf(double x) const {
    if (x > kC0) return 1;
    return static_cast<double>(-std::expm1(-std::exp(static_cast<long double>(x))));
}

double D15::Density(double x) const {
    if (!(x >= -kA0 && x <= kC1)) return 0;
    const long double t = x;
    return static_cast<double>(std::exp(t - std::exp(t)));
}

double D15::DensityDx(double x) const {
    if (!(x >= -kA0 && x <= kC2)) return 0;
    const long double t = x;
    const long double e = std::exp(x);  // rounded to a double
    return static_cast<double>(std::exp(t - e) * (1 - e));
}

double D15::DensityDx2(double x) const {
    if (!(x >= -kA0 && x <= kC3)) return 0;
    const long double t = x;
    const long double e = std::exp(x);  // rounded to a double
    return static_cast<double>(std::exp(t - e) * ((1 - 3 * e) + e * e));
}

int D15::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    if (estimatedMask == kScaleEstimated) return kScale.Has(boundaryCount) ? 1 : 0;
    const GroupingTable* table = MirroredTableFor(estimatedMask);
    return table != nullptr && table->Has(boundaryCount) ? 1 : 0;
}

double D15::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    if (estimatedMask == kScaleEstimated) return kScale.Point(k, boundaryCount);
    const GroupingTable* table = MirroredTableFor(estimatedMask);
    if (table == nullptr || !table->Has(boundaryCount) || k < 0 || k >= boundaryCount) return 0;
    return -table->Point(boundaryCount - 1 - k, boundaryCount);
}

double D15::Quantile(double p) const {
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    return std::log(-std::log1p(-p));
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

class MinExtremeFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool censoredTaken) const override {
        return WithinBounds(sample, law, [&] { return ExtremeValueEstimate(sample, law, -1, censoredTaken); });
    }
};

constexpr MinExtremeFit kFit;

}  // namespace

const DirectFit* D15::DirectMaximumLikelihood() const { return &kFit; }
