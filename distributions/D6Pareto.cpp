/*
 * Evaluates the Pareto distribution function, the density and their derivatives by x, theta and x0
 * from closed forms built on powers of x0/x. The arithmetic runs in long double and is rounded to
 * double at the return. Below x0 each of these methods returns 0 before dividing, so with a
 * positive x0 the ratio lies in (0, 1]. Grouping boundaries are those of the exponential law,
 * carried over by x0 exp(e / theta).
 */
#include "distributions/D6Pareto.h"

#include "core/SmallNumerics.h"
#include "core/TextUtils.h"
#include "distributions/D1Exponential.h"

#include <cmath>

namespace {

using Real = long double;

// The exponential law whose table the grouping transforms.
const Distribution& Exponential() {
    static const D1 law;
    return law;
}

}  // namespace

D6::D6(double theta, int estimatedTheta, double x0, int estimatedX0)
    : theta_(theta), thetaEstimated_(estimatedTheta), x0_(x0), x0Estimated_(estimatedX0) {
    SetCode("D6");
    DeclareParameters({{&theta_, &thetaEstimated_, kShapeKind, 0, kInfiniteBound, nullptr},
                       {&x0_, &x0Estimated_, kLowerThresholdKind, 0, kInfiniteBound, nullptr}});
}

Distribution* D6::Clone() const { return new D6(theta_, thetaEstimated_, x0_, x0Estimated_); }

std::string D6::GetName(int shortForm) const { return shortForm ? "Пар" : "Парето"; }

std::string D6::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", theta_) + ", " + FormatDouble("%6.4", x0_) + ")";
}

void D6::SetParameter(int i, double value) {
    // theta is stored unchecked and judged by ParameterValid; a threshold that is 0, negative or
    // NaN leaves the old x0 in place, and other indices do nothing.
    if (i == 0)
        theta_ = value;
    else if (i == 1 && value > 0)
        x0_ = value;
}

void D6::SetEstimated(int i, int flag) {
    if (i == 0)
        thetaEstimated_ = flag;
    else if (i == 1)
        x0Estimated_ = flag;
}

// SetParameter keeps x0 positive, but the constructor takes what it is given.
int D6::ParameterValid(int) const { return theta_ > 0 && x0_ > 0 ? 1 : 0; }
int D6::GetDomainKind() const { return kPositiveHalfLine; }
double D6::GetLowerBound() const { return x0_; }

double D6::Cdf(double x) const {
    if (x < x0_) return 0;
    // With theta = 2, x0 = 1 and x = 2 the power is 0.25 and the result 0.75; at x = x0 it is 1 -
    // 1 = 0.
    return static_cast<double>(1 - std::pow(static_cast<Real>(x0_) / x, static_cast<Real>(theta_)));
}

double D6::CdfDerivative(int i, double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    // rt is 1 - F. Differentiating it by theta brings down ln(x0/x), by x0 the factor theta/x0,
    // and F takes the opposite sign.
    const Real rt = std::pow(x0 / x, theta);
    if (i == 0) return static_cast<double>(-rt * std::log(x0 / x));
    return static_cast<double>(rt * (-theta / x0));
}

double D6::CdfSecondDerivative(int i, int j, double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    const Real rt = std::pow(x0 / x, theta);
    if (i == 0 && j == 0) return static_cast<double>(-rt * Square(std::log(x0 / x)));
    if (i == 1 && j == 1) return static_cast<double>(rt * (-theta * (theta - 1)) / x0 / x0);
    // Both orders of the indices 0 and 1 end here, since the mixed derivative is the same either
    // way.
    return static_cast<double>((rt / x0) * (theta * std::log(x / x0) - 1));
}

double D6::Density(double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    return static_cast<double>(std::pow(x0 / x, theta + 1) * (theta / x0));
}

double D6::DensityDerivative(int i, double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    const Real r1 = std::pow(x0 / x, theta + 1);
    if (i == 0) return static_cast<double>((r1 / x0) * (theta * std::log(x0 / x) + 1));
    return static_cast<double>(r1 * Square(theta / x0));
}

double D6::DensitySecondDerivative(int i, int j, double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    const Real r1 = std::pow(x0 / x, theta + 1);
    const Real L = std::log(x0 / x);
    if (i == 0 && j == 0) return static_cast<double>((r1 / x0) * L * (theta * L + 2));
    if (i == 1 && j == 1) return static_cast<double>(r1 * theta * theta * (theta - 1) / (x0 * x0 * x0));
    return static_cast<double>((r1 * theta / (x0 * x0)) * (theta * L + 2));
}

double D6::DensityDx(double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    return static_cast<double>(std::pow(x0 / x, theta + 2) * (-theta * (theta + 1)) / (x0 * x0));
}

double D6::DensityDxDerivative(int i, double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    const Real r2 = std::pow(x0 / x, theta + 2);
    // Product rule on theta (theta + 1) times the power: 2 theta + 1 comes from the polynomial,
    // the logarithm from the power.
    if (i == 0)
        return static_cast<double>(-(r2 / (x0 * x0)) * ((theta * theta + theta) * std::log(x0 / x) + 2 * theta + 1));
    return static_cast<double>(r2 * (-theta * theta * (theta + 1)) / (x0 * x0 * x0));
}

double D6::DensityDx2(double x) const {
    if (x < x0_) return 0;
    const Real x0 = x0_, theta = theta_;
    return static_cast<double>(std::pow(x0 / x, theta + 3) * (theta + 1) * theta * (theta + 2) / (x0 * x0 * x0));
}

int D6::ExtendedMask(int estimatedMask) const {
    // Only a flag equal to 1 adds its bit. Both parameters estimated and a mask of 3 give 3 + 32 +
    // 64 = 99.
    return estimatedMask + (thetaEstimated_ == 1 ? 32 : 0) + (x0Estimated_ == 1 ? 64 : 0);
}

int D6::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    // With neither own parameter estimated, masks 0 to 3 are served; with one or both estimated,
    // only 0 and 3 are, so 33 or 34 falls to the default.
    switch (ExtendedMask(estimatedMask)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 32:
        case 35:
        case 64:
        case 67:
        case 96:
        case 99:
            return boundaryCount >= 1 && boundaryCount <= 10 ? 1 : 0;
        default:
            return 0;
    }
}

double D6::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    if (!HasOptimalGrouping(boundaryCount, estimatedMask)) return 0;
    // The exponential table is read with mask 0 whatever mask was asked for. For theta = 2, x0 = 3
    // and e = 1.3863 the boundary is 3 exp(0.6931) = 6, and either law has probability 0.75 below
    // its point.
    const double e = Exponential().OptimalGroupingPoint(k, boundaryCount, 0);
    return static_cast<double>(std::exp(static_cast<Real>(e) / theta_) * x0_);
}
