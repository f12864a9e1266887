/*
 * Evaluates the unit exponential law in closed form, looks up its grouping boundaries and
 * estimates its scale directly. The law itself carries no state, so location and scale never enter
 * the formulas here. DirectMaximumLikelihood hands out one shared fitter, which reads the shift
 * from the law it is given and solves for the scale in a single pass over the records.
 */
#include "distributions/D1Exponential.h"

#include "distributions/GroupingTable.h"
#include "distributions/DirectFit.h"

#include <cmath>

namespace {

// Boundaries of the asymptotically optimal grouping, k = 1..10.
// clang-format off
constexpr double kExponentialTable[] = {
    1.5936,
    1.0176, 2.6112,
    0.7541, 1.7716, 3.3652,
    0.6004, 1.3545, 2.372, 3.9657,
    0.4993, 1.0997, 1.8538, 2.8714, 4.465,
    0.4276, 0.9269, 1.5273, 2.2813, 3.2989, 4.8925,
    0.3739, 0.8015, 1.3008, 1.9012, 2.6553, 3.6729, 5.2665,
    0.3323, 0.7063, 1.1338, 1.6331, 2.2336, 2.9876, 4.0052, 5.5988,
    0.299, 0.6314, 1.0053, 1.4329, 1.9322, 2.5326, 3.2866, 4.3042, 5.8979,
    0.2716, 0.5695, 0.9014, 1.2746, 1.7015, 2.1989, 2.7955, 3.5429, 4.548, 6.1176,
};
// clang-format on

constexpr GroupingTable kTable(kExponentialTable, 1, 10);

// Of the masks 0 to 3 only 1 is refused. Both grouping methods ask here, so they agree on which
// cases the table covers.
bool TableServes(int estimatedMask) { return estimatedMask == 0 || estimatedMask == 2 || estimatedMask == 3; }

}  // namespace

D1::D1() { SetCode("D1"); }

Distribution* D1::Clone() const { return new D1(); }

std::string D1::GetName(int shortForm) const { return shortForm ? "Эксп" : "Экспоненциальное"; }
std::string D1::GetDescription(int shortForm) const { return GetName(shortForm); }
int D1::GetDomainKind() const { return kPositiveHalfLine; }
double D1::GetLowerBound() const { return 0; }

// 1 - exp(-x), without losing the digits of small x to the subtraction.
double D1::Cdf(double x) const { return x >= 0 ? -std::expm1(-x) : 0; }
double D1::Density(double x) const { return x >= 0 ? std::exp(-x) : 0; }
double D1::DensityDx(double x) const { return x >= 0 ? -std::exp(-x) : 0; }
double D1::DensityDx2(double x) const { return Density(x); }
// Taken from exp itself, not as 1 - Cdf: at x = 40 the subtraction would give 0, while this gives
// about 4.2e-18.
double D1::Survival(double x) const { return x >= 0 ? std::exp(-x) : 1; }

int D1::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) && kTable.Has(boundaryCount) ? 1 : 0;
}

double D1::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) ? kTable.Point(k, boundaryCount) : 0;
}

// Inverts Cdf: p = 0.5 gives 0.6931. The negated test sends NaN to 0 along with p <= 0, and log1p
// keeps the digits of a small p.
double D1::Quantile(double p) const {
    if (!(p > 0)) return 0;
    if (p >= 1) return kInfiniteBound;
    return -std::log1p(-p);
}

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

bool ExponentialEstimate(const FitRecords& sample, Distribution& law, bool censoredTaken) {
    constexpr int kScale = 0, kShift = 1;
    if (law.GetEstimated(kShift) != 0) return false;
    const double c = law.GetParameter(kShift);
    // Censored on the right at x, a value adds its excess to the exposure
    // and nothing to the count: scale = total excess / exact count.
    double N = 0, sum = 0;
    bool inside = true;
    if (!ForEachValueOrRightCensored(censoredTaken, sample, [&](double x, double w, bool censored) {
            if (censored) {
                // Survival is 1 up to c, so a value censored there carries no information and must
                // not add a negative excess.
                if (x > c) sum += w * (x - c);
                return;
            }
            inside = inside && x >= c;
            N += w;
            sum += w * (x - c);
        }))
        return false;
    // With censored values alone N is 0 and the quotient has no meaning. Otherwise, exact values 1
    // and 3 and one censored at 4, with unit weights and c = 0, give 8 / 2 = 4.
    if (!inside || !(N > 0)) return false;
    const int index[1] = {kScale};
    const double value[1] = {sum / N};
    return Accept(law, index, value, 1);
}

class ExponentialFit final : public DirectFit {
public:
    bool Estimate(const FitRecords& sample, Distribution& law, int, bool censoredTaken) const override {
        return ExponentialEstimate(sample, law, censoredTaken);
    }
};

constexpr ExponentialFit kFit;

}  // namespace

const DirectFit* D1::DirectMaximumLikelihood() const { return &kFit; }
