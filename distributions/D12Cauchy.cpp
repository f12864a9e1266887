/*
 * Evaluates the standard Cauchy law, serves its tabulated grouping boundaries and supplies its
 * direct maximum likelihood fit. The distribution function, density and derivatives are worked out
 * in long double and rounded once on return, while the quantile stays in double and switches
 * formula in the tails. The estimated-parameter mask selects a grouping table, and the two
 * grouping methods share that choice. The fit receives the logarithm of the density and its
 * derivatives through a small struct of static members.
 */
#include "distributions/D12Cauchy.h"

#include "core/SmallNumerics.h"
#include "distributions/GroupingTable.h"
#include "distributions/LocationScaleFit.h"

#include <cmath>

namespace {

constexpr long double kInvPi = 0.318309886183790671537767526745L;
constexpr double kPi = 3.14159265358979323846;

// Boundaries of the asymptotically optimal grouping, as tabulated (a few
// rows are not mirror-symmetric).
// clang-format off
constexpr double kLocationTable[] = {
    0.0,
    -0.1794, 0.1794,
    -3.2845, -0.239, 0.157,
    -3.3338, -0.2137, 0.2137, 3.3338,
    -3.1577, -0.3168, 0.0, 0.3168, 3.1577,
    -3.0827, -0.3786, -0.115, 0.115, 0.3786, 3.0827,
    -5.0956, -2.2911, -0.4018, -0.1275, 0.1072, 0.3744, 3.0863,
    -5.1041, -2.2961, -0.3972, -0.1196, 0.1196, 0.3972, 2.2961, 5.1041,
    -5.0213, -2.2496, -0.4445, -0.1991, 0.0, 0.1991, 0.4445, 2.2496, 5.0213,
    -4.9723, -2.2216, -0.4792, -0.2572, -0.082, 0.082, 0.2572, 0.4792, 2.2216, 4.9723,
    -4.9357, -2.2027, -0.5059, -0.302, -0.1433, 0.0, 0.1433, 0.302, 0.5059, 2.2027, 4.9357,
};

// Row k holds k boundaries and the rows simply follow one another, so row 3 starts after 1 + 2 = 3
// numbers. Adding or dropping a number would shift the rows after it.
constexpr double kScaleTable[] = {
    -1.3274,
    -1.0, 1.0,
    -0.9597, 0.7149, 1.5797,
    -1.5171, -0.6591, 0.6591, 1.5171,
    -1.4959, -0.6398, 0.5438, 1.0028, 1.9562,
    -1.9269, -1.0, -0.519, 0.519, 1.0, 1.9269,
    -1.913, -0.9891, -0.507, 0.4529, 0.8015, 1.2806, 2.2993,
    -2.2814, -1.2674, -0.7891, -0.4384, 0.4384, 0.7891, 1.2674, 2.2814,
    -2.2712, -1.26, -0.7819, -0.43, 0.3944, 0.6759, 1.0078, 1.506, 2.6124,
    -2.6002, -1.4972, -1.0, -0.6679, -0.3846, 0.3846, 0.6679, 1.0, 1.4972, 2.6002,
};
// clang-format on

// Nearly the equiprobable points tan(pi (j / (k + 1) - 1/2)).
// clang-format off
constexpr double kBothTable[] = {
    -0.5773, 0.5773,
    -1.0, 0.0, 1.0,
    -1.3764, -0.3249, 0.3249, 1.3764,
    -1.732, -0.5773, 0.0, 0.5773, 1.732,
    -2.0765, -0.7975, -0.2282, 0.2282, 0.7975, 2.0765,
    -2.4142, -1.0, -0.4142, 0.0, 0.4142, 1.0, 2.4142,
    -2.7475, -1.1917, -0.5773, -0.1763, 0.1763, 0.5773, 1.1917, 2.7475,
    -3.0778, -1.3764, -0.7266, -0.3249, 0.0, 0.3249, 0.7266, 1.3764, 3.0778,
    -3.4062, -1.5561, -0.8665, -0.4567, -0.1438, 0.1438, 0.4567, 0.8665, 1.5561, 3.4062,
    -3.7319, -1.732, -1.0, -0.5773, -0.2679, 0.0, 0.2679, 0.5773, 1.0, 1.732, 3.7319,
    -4.0573, -1.9053, -1.1288, -0.6903, -0.3793, -0.1214, 0.1214, 0.3793, 0.6903, 1.1288, 1.9053, 4.0573,
    -4.3809, -2.0763, -1.2538, -0.7974, -0.4815, -0.2282, 0.0, 0.2282, 0.4815, 0.7974, 1.2538, 2.0763, 4.3809,
    -4.7041, -2.2457, -1.3762, -0.903, -0.5773, -0.3249, -0.1051, 0.1051, 0.3249, 0.5773, 0.9003, 1.3762, 2.2457, 4.7041,
};
// clang-format on

constexpr GroupingTable kLocation(kLocationTable, 1, 11);
constexpr GroupingTable kScale(kScaleTable, 1, 10);
// The two numbers are the first and last row. Rows 2 to 14 take 104 entries, and the array must
// hold exactly those, in that order.
constexpr GroupingTable kBoth(kBothTable, 2, 14);

// The result can be null, so both callers test it before use.
const GroupingTable* TableFor(int estimatedMask) {
    return LocationScaleTable(estimatedMask, &kLocation, &kScale, &kBoth);
}

}  // namespace

D12::D12() { SetCode("D12"); }

Distribution* D12::Clone() const { return new D12(); }

std::string D12::GetName(int) const { return "Коши"; }
std::string D12::GetDescription(int shortForm) const { return GetName(shortForm); }

// atan(x) / pi + 1/2; far in the lower tail as atan(-1/x) / pi, the same
// value without the cancellation against 1/2.
double D12::Cdf(double x) const {
    const long double t = x;
    // The two branches meet at -1, where both give 0.25. At x = -1e20 this one still returns about
    // 3.18e-21.
    if (t < -1) return static_cast<double>(std::atan(-1 / t) * kInvPi);
    return static_cast<double>(std::atan(t) * kInvPi + 0.5L);
}

// The peak is 1/pi, about 0.3183, at 0, and half of that at -1 and 1. An infinite x gives 0
// without a special case.
double D12::Density(double x) const {
    return static_cast<double>(1 / (Square(static_cast<long double>(x)) + 1) * kInvPi);
}

double D12::DensityDx(double x) const {
    const long double t = x;
    // Positive left of 0 and negative right of it; at x = 1 it is -2/4/pi, about -0.159.
    return static_cast<double>(-2 * t / Square(Square(t) + 1) * kInvPi);
}

double D12::DensityDx2(double x) const {
    const long double t = x;
    const long double u = Square(t) + 1;
    // Equals (6 x^2 - 2) / (pi u^3), so the sign changes where x^2 = 1/3. At x = 1 the terms are
    // 8/8 - 2/4 = 0.5 before the factor 1/pi.
    return static_cast<double>(8 * Square(t) / (u * u * u) * kInvPi - 2 / Square(u) * kInvPi);
}

int D12::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    return table != nullptr && table->Has(boundaryCount) ? 1 : 0;
}

double D12::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    // The 0 for a missing table is also a genuine boundary, as in the one-boundary location row,
    // so ask HasOptimalGrouping first.
    return table != nullptr ? table->Point(k, boundaryCount) : 0;
}

// tan(pi (p - 1/2)); in the tails as -1/tan(pi p) and 1/tan(pi (1 - p)),
// whose arguments keep their digits.
double D12::Quantile(double p) const {
    // The negated test also sends a NaN to the lower bound.
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    // For p = 1e-20, p - 0.5 would round to -0.5 and lose p altogether; this form gives about
    // -3.18e19. At p = 0.25 both forms give -1.
    if (p < 0.25) return -1 / std::tan(kPi * p);
    if (p > 0.75) return 1 / std::tan(kPi * (1 - p));
    return std::tan(kPi * (p - 0.5));
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

// ln f of the standard law (up to a constant) and its first two
// derivatives at z; kQuartile the upper quartile of the standard law.
struct CauchyTerms {
    // The second derivative turns positive once |z| exceeds 1 (0.24 at z = 2), so the
    // log-likelihood may have several local maxima.
    static constexpr bool kConcave = false;
    // Follows from tan(pi/4) = 1: Cdf(1) is 0.75.
    static constexpr double kQuartile = 1;
    static void At(double z, double& f, double& d1, double& d2) {
        const double q = 1 + z * z;
        // log1p keeps a tiny z * z that would vanish when added to 1, for example at z = 1e-9.
        f = -std::log1p(z * z);
        // Never exceeds 1 in size, reached at z = -1 and 1, and fades beyond, so a far outlier
        // pulls little on the location.
        d1 = -2 * z / q;
        d2 = -2 * (1 - z * z) / (q * q);
    }
};

class CauchyFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool) const override {
        // The lambda captures sample and law by reference, so it is valid only while this call
        // runs.
        return WithinBounds(sample, law, [&] { return LocationScaleEstimate<CauchyTerms>(sample, law); });
    }
};

// Has no state and static lifetime, so one object serves each D12 and the pointer handed out below
// stays valid; callers must not delete it.
constexpr CauchyFit kFit;

}  // namespace

const DirectFit* D12::DirectMaximumLikelihood() const { return &kFit; }
