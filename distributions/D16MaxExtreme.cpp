/*
 * Evaluates the double exponential law exp(-exp(-x)) with its density, two derivatives, quantile,
 * grouping boundaries and direct fit. The closed forms work in long double and give 0 past
 * cut-offs where the result would leave the normal doubles. Both grouping methods choose their
 * table through one lookup by mask, so they agree on which table answers.
 */
#include "distributions/D16MaxExtreme.h"

#include "distributions/ExtremeValueTables.h"
#include "distributions/ExtremeValueFit.h"

#include <cmath>

namespace {

// Cut-offs where the double exponential would underflow: A0 = -ln of the
// smallest normal double, C0 = ln A0; C1', C2, C3 where the density and its
// derivatives vanish.
constexpr double kA0 = 708.3964185322641;
constexpr double kC0 = 6.563003850181985;
// C1 solves e^c - c = A0, because the density's exponent at x = -c is c - e^c: 714.97 - 6.57 =
// 708.40. Each derivative brings a further factor near e^c, which moves C2 and then C3 outward.
constexpr double kC1 = 6.572238705702365;
constexpr double kC2 = 6.581412564617779;
constexpr double kC3 = 6.590526119462863;

// Boundaries of the asymptotically optimal grouping for an estimated scale,
// k = 1..10.
// clang-format off
constexpr double kScaleTable[] = {
    -1.25,
    -1.1906, 1.9535,
    -1.5183, -0.9909, 1.894,
    -1.5034, -0.9622, 1.3919, 2.9638,
    -1.6852, -1.2811, -0.8475, 1.3546, 2.9291,
    -1.6788, -1.2709, -0.8295, 1.1218, 2.1591, 3.7091,
    -1.8007, -1.4582, -1.1326, -0.7516, 1.0959, 2.1361, 3.6862,
    -1.7973, -1.4532, -1.125, -0.7389, 0.9564, 1.754, 2.751, 4.3053,
    -1.8872, -1.5826, -1.3102, -1.0262, -0.6814, 0.9372, 1.7374, 2.735, 4.2891,
    -1.8851, -1.5796, -1.3061, -1.0204, -0.6717, 0.8425, 1.501, 2.2522, 3.2414, 4.8031,
};
// clang-format on

constexpr GroupingTable kScale(kScaleTable, 1, 10);

const GroupingTable* TableFor(int estimatedMask) {
    return LocationScaleTable(estimatedMask, &extreme_value::kLocation, &kScale, &extreme_value::kBoth);
}

}  // namespace

D16::D16() { SetCode("D16"); }

Distribution* D16::Clone() const { return new D16(); }

std::string D16::GetName(int shortForm) const { return shortForm ? "Макс" : "Максимального значения"; }
std::string D16::GetDescription(int shortForm) const { return GetName(shortForm); }

double D16::Cdf(double x) const {
    if (x < -kC0) return 0;
    return static_cast<double>(std::exp(-std::exp(-static_cast<long double>(x))));
}

double D16::Density(double x) const {
    // The negated range also sends NaN to 0. The upper end is A0 because the density approaches
    // e^-x for large x.
    if (!(x >= -kC1 && x <= kA0)) return 0;
    const long double t = x;
    return static_cast<double>(std::exp(-t - std::exp(-t)));
}

double D16::DensityDx(double x) const {
    if (!(x >= -kC2 && x <= kA0)) return 0;
    const long double t = x;
    const long double e = std::exp(-x);  // rounded to a double
    // The factor e - 1 is the slope of the exponent -x - e^-x, so the sign changes at the mode x =
    // 0.
    return static_cast<double>(std::exp(-t - e) * (e - 1));
}

double D16::DensityDx2(double x) const {
    if (!(x >= -kC3 && x <= kA0)) return 0;
    const long double t = x;
    const long double e = std::exp(-x);  // rounded to a double
    return static_cast<double>(std::exp(-t - e) * ((1 - 3 * e) + e * e));
}

int D16::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    return table != nullptr && table->Has(boundaryCount) ? 1 : 0;
}

double D16::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    return table != nullptr ? table->Point(k, boundaryCount) : 0;
}

double D16::Quantile(double p) const {
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    // Inverts the CDF: p = 0.5 gives -ln(0.6931) = 0.3665.
    return -std::log(-std::log(p));
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

class MaxExtremeFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool) const override {
        // The 1 stands where the law of the minimum passes -1. The caller's censoring flag is
        // ignored: survival here is 1 - exp(-e^-x), not the single exponential that the minimum
        // law has.
        return WithinBounds(sample, law, [&] { return ExtremeValueEstimate(sample, law, 1, false); });
    }
};

constexpr MaxExtremeFit kFit;

}  // namespace

const DirectFit* D16::DirectMaximumLikelihood() const { return &kFit; }
