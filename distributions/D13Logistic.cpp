#include "distributions/D13Logistic.h"

#include "core/SmallNumerics.h"
#include "distributions/GroupingTable.h"
#include "distributions/LocationScaleFit.h"

#include <cmath>

namespace {

// Boundaries of the asymptotically optimal grouping, as tabulated (a few
// rows are not mirror-symmetric). For an estimated location they are the
// equiprobable points ln(j / (k + 1 - j)) to four decimals.
// clang-format off
constexpr double kLocationTable[] = {
    0.0,
    -0.6931, 0.6931,
    -1.0986, 0.0, 1.0986,
    -1.3863, -0.4055, 0.4055, 1.3863,
    -1.6094, -0.6931, 0.0, 0.6931, 1.6094,
    -1.7918, -0.9163, -0.2877, 0.2877, 0.9163, 1.7918,
    -1.9459, -1.0986, -0.5108, 0.0, 0.5108, 1.0986, 1.9459,
    -2.0794, -1.2528, -0.6931, -0.2231, 0.2231, 0.6931, 1.2528, 2.0794,
    -2.1972, -1.3863, -0.8473, -0.4055, 0.0, 0.4055, 0.8473, 1.3863, 2.1972,
    -2.3026, -1.5041, -0.9808, -0.5596, -0.1823, 0.1823, 0.5596, 0.9808, 1.5041, 2.3026,
};

constexpr double kScaleTable[] = {
    -2.3993,
    -2.1651, 2.1651,
    -3.2424, -1.6762, 2.1049,
    -3.1685, -1.5929, 1.5929, 3.1385,
    -3.9427, -2.4141, -1.3564, 1.5566, 3.1368,
    -3.9053, -2.376, -1.3107, 1.3107, 2.376, 3.9053,
    -4.5191, -2.9874, -1.9953, -1.1639, 1.2856, 2.3552, 3.8845,
    -4.4961, -2.9648, -1.9713, -1.1341, 1.1341, 1.9713, 2.9648, 4.4961,
    -5.0067, -3.465, -2.4887, -1.7314, -1.0318, 1.1156, 1.9565, 2.9508, 4.4819,
    -4.9907, -3.4496, -2.4733, -1.7145, -1.0104, 1.0104, 1.7145, 2.4733, 3.4496, 4.9907,
};

constexpr double kBothTable[] = {
    -1.1674, 1.1674,
    -1.9797, 0.0, 1.9797,
    -2.509, -0.847, 0.847, 2.509,
    -2.9083, -1.3335, 0.0, 1.3335, 2.9083,
    -3.2797, -1.7426, -0.5955, 0.5955, 1.7426, 3.2797,
    -3.6023, -2.0786, -1.0165, 0.0, 1.0165, 2.0786, 3.6023,
    -3.8981, -2.3777, -1.3604, -0.4631, 0.4631, 1.3604, 2.3777, 3.8981,
    -4.1665, -2.6442, -1.6512, -0.8235, 0.0, 0.8235, 1.6512, 2.6442, 4.1665,
    -4.4148, -2.8883, -1.9085, -1.1227, -0.3805, 0.3805, 1.1227, 1.9085, 2.8883, 4.4148,
    -4.6437, -3.1123, -2.1394, -1.3798, -0.6929, 0.0, 0.6929, 1.3798, 2.1394, 3.1123, 4.6437,
    -4.8577, -3.3212, -2.3511, -1.6081, -0.958, -0.3225, 0.3235, 0.958, 1.6081, 2.3511, 3.3212, 4.8577,
    -5.0564, -3.515, -2.546, -1.8138, -1.1888, -0.5984, 0.0, 0.5984, 1.1888, 1.8138, 2.546, 3.515, 5.0564,
    -5.2452, -3.6987, -2.7289, -2.0032, -1.3953, -0.8364, -0.2818, 0.2818, 0.8364, 1.3953, 2.0032, 2.4289, 3.6987, 5.2452,
};
// clang-format on

constexpr GroupingTable kLocation(kLocationTable, 1, 10);
constexpr GroupingTable kScale(kScaleTable, 1, 10);
constexpr GroupingTable kBoth(kBothTable, 2, 14);

// The location and scale tables hold a row 10 that is answered when asked
// for but not announced.
constexpr int kLastAnnouncedRow = 9;

const GroupingTable* TableFor(int estimatedMask) {
    return LocationScaleTable(estimatedMask, &kLocation, &kScale, &kBoth);
}

// exp(-x) as a double, the form every formula below starts from.
double E(double x) { return std::exp(-x); }

}  // namespace

D13::D13() { SetCode("D13"); }

Distribution* D13::Clone() const { return new D13(); }

std::string D13::GetName(int shortForm) const { return shortForm ? "Лог" : "Логистическое"; }
std::string D13::GetDescription(int shortForm) const { return GetName(shortForm); }

// The cut-offs keep every power of exp(-x) below finite.
double D13::Cdf(double x) const {
    if (x < -709) return 0;
    if (x > 709) return 1;
    return static_cast<double>(1 / (1 + static_cast<long double>(E(x))));
}

double D13::Density(double x) const {
    if (!(x >= -354.5 && x <= 354.5)) return 0;
    const long double e = E(x);
    return static_cast<double>(e / Square(1 + e));
}

double D13::DensityDx(double x) const {
    if (!(x >= -236.3 && x <= 236.3)) return 0;
    const long double e = E(x);
    const long double u = 1 + e;
    return static_cast<double>(e * (e - 1) / (u * u * u));
}

double D13::DensityDx2(double x) const {
    if (!(x >= -177.25 && x <= 177.25)) return 0;
    const long double e = E(x);
    return static_cast<double>(e * (1 - 4 * e + e * e) / (Square(1 + e) * Square(1 + e)));
}

int D13::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    if (table == nullptr || !table->Has(boundaryCount)) return 0;
    if (table != &kBoth && boundaryCount > kLastAnnouncedRow) return 0;
    return 1;
}

double D13::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    const GroupingTable* table = TableFor(estimatedMask);
    return table != nullptr ? table->Point(k, boundaryCount) : 0;
}

// ln(p / (1 - p)); near the centre as log1p((2p - 1) / (1 - p)), whose
// numerator is exact, so that small quantiles keep their digits.
double D13::Quantile(double p) const {
    if (!(p > 0)) return -kInfiniteBound;
    if (p >= 1) return kInfiniteBound;
    if (p >= 0.25 && p <= 0.75) return std::log1p((2 * p - 1) / (1 - p));
    return std::log(p) - std::log1p(-p);
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

// ln f of the standard law (up to a constant) and its first two
// derivatives at z; kQuartile the upper quartile of the standard law.
struct LogisticTerms {
    static constexpr bool kConcave = true;
    static constexpr double kQuartile = 1.0986122886681098;  // ln 3
    static void At(double z, double& f, double& d1, double& d2) {
        const double e = std::exp(-std::fabs(z));
        const double t = (1 - e) / (1 + e);  // tanh(|z|/2)
        f = -std::fabs(z) - 2 * std::log1p(e);
        d1 = z < 0 ? t : -t;
        d2 = -2 * e / ((1 + e) * (1 + e));
    }
};

class LogisticFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool) const override {
        return WithinBounds(sample, law, [&] { return LocationScaleEstimate<LogisticTerms>(sample, law); });
    }
};

constexpr LogisticFit kFit;

}  // namespace

const DirectFit* D13::DirectMaximumLikelihood() const { return &kFit; }
