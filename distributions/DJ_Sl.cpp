/*
 * Evaluates a law on the positive half-line by giving DJ_Su the logarithm as its transform. For x
 * > 0 each evaluation runs the DJ_Su formula, which calls back the overrides of the transform and
 * its derivatives below. For other x the limit value is returned before DJ_Su is reached, because
 * the transform's substitute value 0 there is also the true logarithm of x = 1 and would yield
 * that point's probabilities.
 */
#include "distributions/DJ_Sl.h"

#include <cmath>

DJ_Sl::DJ_Sl(double gamma, int estimatedGamma, double delta, int estimatedDelta)
    : DJ_Su(gamma, estimatedGamma, delta, estimatedDelta) {
    SetCode("D24");
}

DJ_Sl::~DJ_Sl() = default;

Distribution* DJ_Sl::Clone() const { return new DJ_Sl(gamma_, gammaEstimated_, delta_, deltaEstimated_); }

std::string DJ_Sl::GetName(int shortForm) const { return shortForm ? "Sl-Дж" : "Sl-Джонсона"; }
int DJ_Sl::GetDomainKind() const { return kPositiveHalfLine; }
double DJ_Sl::GetLowerBound() const { return 0; }
double DJ_Sl::GetUpperBound() const { return kInfiniteBound; }

double DJ_Sl::Cdf(double x) const { return x > 0 ? DJ_Su::Cdf(x) : 0; }
// The complement of Cdf on both branches: 1 up to and including x = 0.
double DJ_Sl::Survival(double x) const { return x > 0 ? DJ_Su::Survival(x) : 1; }
double DJ_Sl::CdfDerivative(int i, double x) const { return x > 0 ? DJ_Su::CdfDerivative(i, x) : 0; }
double DJ_Sl::CdfSecondDerivative(int i, int j, double x) const {
    return x > 0 ? DJ_Su::CdfSecondDerivative(i, j, x) : 0;
}
double DJ_Sl::Density(double x) const { return x > 0 ? DJ_Su::Density(x) : 0; }
double DJ_Sl::DensityDerivative(int i, double x) const { return x > 0 ? DJ_Su::DensityDerivative(i, x) : 0; }
double DJ_Sl::DensitySecondDerivative(int i, int j, double x) const {
    return x > 0 ? DJ_Su::DensitySecondDerivative(i, j, x) : 0;
}
double DJ_Sl::DensityDx(double x) const { return x > 0 ? DJ_Su::DensityDx(x) : 0; }
double DJ_Sl::DensityDxDerivative(int i, double x) const { return x > 0 ? DJ_Su::DensityDxDerivative(i, x) : 0; }
double DJ_Sl::DensityDx2(double x) const { return x > 0 ? DJ_Su::DensityDx2(x) : 0; }

double DJ_Sl::ArgTransform(double x) const { return x > 0 ? std::log(x) : 0; }
double DJ_Sl::ArgTransformDx(double x) const { return x > 0 ? 1 / x : 0; }

double DJ_Sl::ArgTransformDx2(double x) const {
    // Written as a negated comparison so that a NaN also takes the exit and answers 0.
    if (!(x > 0)) return 0;
    const long double xl = x;
    return static_cast<double>(-1 / (xl * xl));
}

double DJ_Sl::ArgTransformDx3(double x) const {
    if (!(x > 0)) return 0;
    const long double xl = x;
    // At x = 2 the three derivatives are 0.5, -0.25 and 0.25.
    return static_cast<double>(2 / (xl * xl * xl));
}
