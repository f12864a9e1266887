#include "distributions/D14Weibull.h"

#include "core/TextUtils.h"
#include "distributions/D1Exponential.h"
#include "distributions/GroupingTable.h"
#include "distributions/DirectFit.h"

#include <cmath>
#include <numbers>

namespace {

// Boundaries of the asymptotically optimal grouping in the scale t = x^θ of
// the standard exponential law: W1 (k = 2..14) for nothing or the shift
// estimated, also with θ and the scale; W2 (k = 1..9) for θ estimated with
// nothing or the shift. An estimated scale alone takes the exponential
// law's own table.
// clang-format off
constexpr double kW1[] = {
    0.2731, 2.6067,
    0.2109, 1.3979, 3.4137,
    0.1044, 0.5123, 1.959, 3.8606,
    0.0772, 0.3649, 1.2269, 2.5726, 4.4096,
    0.0501, 0.2318, 0.6758, 1.7192, 2.9922, 4.7959,
    0.0377, 0.174, 0.4837, 1.1904, 2.2041, 3.4285, 5.2049,
    0.0275, 0.1269, 0.3431, 0.7829, 1.6027, 2.5713, 3.7667, 5.5273,
    0.0213, 0.0988, 0.2638, 0.577, 1.1805, 1.9932, 2.9269, 4.1024, 5.8478,
    0.0165, 0.0771, 0.2046, 0.4359, 0.856, 1.5344, 2.3192, 3.2319, 4.393, 6.127,
    0.0123, 0.0618, 0.1638, 0.3434, 0.6517, 1.1789, 1.857, 2.6163, 3.5103, 4.6589, 6.3853,
    0.0106, 0.05, 0.1326, 0.2754, 0.5106, 0.903, 1.4807, 2.1401, 2.881, 3.7623, 4.9016, 6.6208,
    0.0087, 0.0412, 0.1094, 0.2261, 0.3126, 0.7116, 1.1798, 1.7608, 2.4019, 3.1286, 3.9997, 5.1314, 6.8444,
    0.0072, 0.0344, 0.0913, 0.1881, 0.3394, 0.5734, 0.9387, 1.4426, 2.0116, 2.6381, 3.3538, 4.2169, 5.3425, 7.0506,
};

constexpr double kW2[] = {
    3.4903,
    0.1418, 3.2891,
    0.1505, 2.6936, 4.5643,
    0.0516, 0.2486, 2.6173, 4.497,
    0.0535, 0.258, 2.3339, 3.6005, 5.3984,
    0.0244, 0.1154, 0.326, 2.2878, 3.5602, 5.3523,
    0.0251, 0.1181, 0.3342, 2.1205, 3.1036, 4.2984, 6.054,
    0.0136, 0.0639, 0.1731, 0.3843, 2.0935, 3.0803, 4.2767, 6.0333,
    0.0137, 0.0649, 0.176, 0.3917, 1.9766, 2.7906, 3.7069, 4.8673, 6.6006,
};
// clang-format on

constexpr GroupingTable kTableW1(kW1, 2, 14);
constexpr GroupingTable kTableW2(kW2, 1, 9);

}  // namespace

D14::D14(double theta, int thetaEstimated) : D28(1, 0, theta, thetaEstimated) {
    SetCode("D14");
    DeclareParameters({{&theta_, &thetaEstimated_, kShapeKind, 0, 250, [](double v) { return v > 0; }}});
}

Distribution* D14::Clone() const { return new D14(theta_, thetaEstimated_); }

std::string D14::GetName(int shortForm) const { return shortForm ? "Вей" : "Вейбулла"; }

std::string D14::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", theta_) + ")";
}

void D14::SetParameter(int, double value) { theta_ = value; }

// Index i of this law is index i + 1 (θ) of the generalized gamma law; an
// index below 0 is no parameter here either.
double D14::CdfDerivative(int i, double x) const { return i < 0 ? 0 : D28::CdfDerivative(i + 1, x); }

double D14::CdfSecondDerivative(int i, int j, double x) const {
    return i < 0 || j < 0 ? 0 : D28::CdfSecondDerivative(i + 1, j + 1, x);
}

double D14::DensityDerivative(int i, double x) const { return i < 0 ? 0 : D28::DensityDerivative(i + 1, x); }

double D14::DensitySecondDerivative(int i, int j, double x) const {
    return i < 0 || j < 0 ? 0 : D28::DensitySecondDerivative(i + 1, j + 1, x);
}

double D14::DensityDxDerivative(int i, double x) const { return i < 0 ? 0 : D28::DensityDxDerivative(i + 1, x); }

namespace {

enum class Table { kNone, kExponential, kW1, kW2 };

Table Select(int boundaryCount, int mask) {
    const int k = boundaryCount;
    if ((mask == 2 || mask == 3) && k >= 1 && k <= 9) return Table::kExponential;
    if ((mask == 0 || mask == 1 || mask == 34 || mask == 35) && kTableW1.Has(k)) return Table::kW1;
    if ((mask == 32 || mask == 33) && kTableW2.Has(k)) return Table::kW2;
    return Table::kNone;
}

// The exponential law's table answers through the law itself.
const D1& ExponentialLaw() {
    static const D1 law;
    return law;
}

}  // namespace

int D14::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return Select(boundaryCount, WithShape(estimatedMask)) != Table::kNone ? 1 : 0;
}

double D14::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    double v = 0;
    switch (Select(boundaryCount, WithShape(estimatedMask))) {
        case Table::kExponential:
            v = ExponentialLaw().OptimalGroupingPoint(k, boundaryCount, kScaleEstimated);
            break;
        case Table::kW1:
            v = kTableW1.Point(k, boundaryCount);
            break;
        case Table::kW2:
            v = kTableW2.Point(k, boundaryCount);
            break;
        case Table::kNone:
            return 0;
    }
    // The point x with x^θ = v.
    return std::pow(v, 1 / theta_);
}

int D14::WithShape(int estimatedMask) const { return thetaEstimated_ != 0 ? estimatedMask + 32 : estimatedMask; }

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

// Sums over the records of w e^(k (ln y - top)) times 1, ln y and (ln y)^2,
// y the excess over the threshold: scaled by e^(-k top) against overflow.
struct PowerSums {
    double s0 = 0, s1 = 0, s2 = 0;
};

// Values censored on the right enter the power sums (their survival
// e^(-(y/lambda)^k)) but neither the count nor the mean of ln y, which are
// the exact values' (their density): the equations keep their form.
class WeibullData {
public:
    WeibullData(const FitRecords& sample, double threshold, bool censoredTaken)
        : sample_(sample), c_(threshold), censoredTaken_(censoredTaken) {}

    // Volume, mean and spread of ln y over the exact values, and the largest
    // ln y; false when an exact value is not above the threshold or a record
    // is neither exact nor censored on the right.
    bool Scan() {
        bool inside = true;
        double sumSquares = 0;
        const bool taken = ForEachValueOrRightCensored(censoredTaken_, sample_, [&](double x, double w, bool censored) {
            const double y = x - c_;
            if (!(y > 0)) {
                // Censored at or below the threshold: survival 1, nothing to add.
                if (!censored) inside = false;
                return;
            }
            const double l = std::log(y);
            if (l > top_) top_ = l;
            if (censored) return;
            N_ += w;
            meanLog_ += w * l;
            sumSquares += w * l * l;
        });
        if (!taken || !inside || !(N_ > 0)) return false;
        meanLog_ /= N_;
        const double variance = sumSquares / N_ - meanLog_ * meanLog_;
        sdLog_ = variance > 0 ? std::sqrt(variance) : 0;
        return true;
    }
    PowerSums Sums(double k) const {
        PowerSums s;
        ForEachValueOrRightCensored(censoredTaken_, sample_, [&](double x, double w, bool) {
            if (!(x > c_)) return;
            const double l = std::log(x - c_);
            const double e = w * std::exp(k * (l - top_));
            s.s0 += e;
            s.s1 += e * l;
            s.s2 += e * l * l;
        });
        return s;
    }
    // The shape of the method of moments of ln y (a Gumbel law): a start.
    double MomentShape() const { return std::numbers::pi / (std::numbers::sqrt3 * std::numbers::sqrt2 * sdLog_); }
    double Volume() const { return N_; }
    double MeanLog() const { return meanLog_; }
    double SdLog() const { return sdLog_; }
    double Top() const { return top_; }

private:
    const FitRecords& sample_;
    double c_;
    bool censoredTaken_;
    double N_ = 0;
    double meanLog_ = 0;
    double sdLog_ = 0;
    double top_ = -INFINITY;
};

bool WeibullEstimate(const FitRecords& sample, Distribution& law, int threshold, bool censoredTaken) {
    constexpr int kShape = 0, kScale = 1;
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    WeibullData data(sample, threshold >= 0 ? law.GetParameter(threshold) : 0, censoredTaken);
    if (!data.Scan() || !(data.SdLog() > 0)) return false;
    const bool shapeFree = law.GetEstimated(kShape) != 0;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    const double N = data.Volume();
    double k = law.GetParameter(kShape);
    double lambda = law.GetParameter(kScale);
    if (shapeFree && scaleFree) {
        // The profile equation -g(k) = 1/k + mean ln y - S1/S0, which falls.
        k = FallingRoot(data.MomentShape(), [&](double x, double& d) {
            const PowerSums s = data.Sums(x);
            const double r = s.s1 / s.s0;
            d = -(s.s2 / s.s0 - r * r) - 1 / (x * x);
            return 1 / x + data.MeanLog() - r;
        });
    } else if (shapeFree) {
        // The score of the shape at the fixed scale, in z = ln(y / lambda):
        // h(k) = N/k + sum z - sum e^(kz) z, which falls.
        const double logLambda = std::log(lambda);
        const double shift = data.Top() - logLambda;
        k = FallingRoot(data.MomentShape(), [&](double x, double& d) {
            const PowerSums s = data.Sums(x);
            // e^(kz) = e^(k (ln y - top)) e^(k (top - ln lambda))
            const double scale = std::exp(x * shift);
            const double sz = s.s1 - logLambda * s.s0;
            const double szz = s.s2 - 2 * logLambda * s.s1 + logLambda * logLambda * s.s0;
            d = -N / (x * x) - scale * szz;
            return N / x + N * (data.MeanLog() - logLambda) - scale * sz;
        });
    }
    if (!(k > 0) || !std::isfinite(k)) return false;
    if (scaleFree) lambda = std::exp(data.Top() + std::log(data.Sums(k).s0 / N) / k);
    const int index[2] = {kShape, kScale};
    const double value[2] = {k, lambda};
    return Accept(law, index, value, 2);
}

class WeibullFit final : public DirectFit {
public:
    bool OverThreshold() const override { return true; }
    bool Estimate(const FitRecords& sample, Distribution& law, int threshold, bool censoredTaken) const override {
        return WeibullEstimate(sample, law, threshold, censoredTaken);
    }
};

constexpr WeibullFit kFit;

}  // namespace

const DirectFit* D14::DirectMaximumLikelihood() const { return &kFit; }
