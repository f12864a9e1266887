/*
 * Evaluates a law on the unit interval by supplying DJ_Su with the log-odds transform and its
 * three derivatives. An evaluation at an inner point goes to the DJ_Su formula, which comes back
 * through the virtual ArgTransform methods for its numbers. Points outside are answered here
 * first. That order matters: the transform is 0 there, so z would equal gamma and DJ_Su would
 * return values of the normal law at gamma instead of the limits.
 */
#include "distributions/DJ_Sb.h"

#include <cmath>

namespace {

bool Inside(double x) { return x > 0 && x < 1; }

}  // namespace

DJ_Sb::DJ_Sb(double gamma, int estimatedGamma, double delta, int estimatedDelta)
    : DJ_Su(gamma, estimatedGamma, delta, estimatedDelta) {
    // The DJ_Su constructor has already run, declaring both parameters and setting its own code,
    // so only the code is replaced.
    SetCode("D23");
}

DJ_Sb::~DJ_Sb() = default;

Distribution* DJ_Sb::Clone() const { return new DJ_Sb(gamma_, gammaEstimated_, delta_, deltaEstimated_); }

std::string DJ_Sb::GetName(int shortForm) const { return shortForm ? "Sb-Дж" : "Sb-Джонсона"; }
int DJ_Sb::GetDomainKind() const { return kInterval; }
double DJ_Sb::GetLowerBound() const { return 0; }
double DJ_Sb::GetUpperBound() const { return 1; }

double DJ_Sb::Cdf(double x) const {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return DJ_Su::Cdf(x);
}

double DJ_Sb::Survival(double x) const {
    if (x <= 0) return 1;
    if (x >= 1) return 0;
    return DJ_Su::Survival(x);
}

// Without the test the derivative by gamma at x = 2 would be the normal density at gamma, not 0.
double DJ_Sb::CdfDerivative(int i, double x) const { return Inside(x) ? DJ_Su::CdfDerivative(i, x) : 0; }

double DJ_Sb::CdfSecondDerivative(int i, int j, double x) const {
    return Inside(x) ? DJ_Su::CdfSecondDerivative(i, j, x) : 0;
}

double DJ_Sb::Density(double x) const { return Inside(x) ? DJ_Su::Density(x) : 0; }
double DJ_Sb::DensityDerivative(int i, double x) const { return Inside(x) ? DJ_Su::DensityDerivative(i, x) : 0; }

double DJ_Sb::DensitySecondDerivative(int i, int j, double x) const {
    return Inside(x) ? DJ_Su::DensitySecondDerivative(i, j, x) : 0;
}

double DJ_Sb::DensityDx(double x) const { return Inside(x) ? DJ_Su::DensityDx(x) : 0; }
double DJ_Sb::DensityDxDerivative(int i, double x) const { return Inside(x) ? DJ_Su::DensityDxDerivative(i, x) : 0; }
double DJ_Sb::DensityDx2(double x) const { return Inside(x) ? DJ_Su::DensityDx2(x) : 0; }

// With w = (1 - x) x: g' = 1 / w, g'' = (2x - 1) / w^2, g''' = 2 (3x^2 - 3x + 1) / w^3.

double DJ_Sb::ArgTransform(double x) const { return Inside(x) ? std::log(x / (1 - x)) : 0; }

double DJ_Sb::ArgTransformDx(double x) const {
    if (!Inside(x)) return 0;
    // At x = 0.5, w is 0.25 and the slope is 4.
    const long double w = (1 - static_cast<long double>(x)) * x;
    return static_cast<double>(1 / w);
}

double DJ_Sb::ArgTransformDx2(double x) const {
    if (!Inside(x)) return 0;
    const long double xl = x;
    const long double w = (1 - xl) * xl;
    return static_cast<double>((2 * xl - 1) / (w * w));
}

double DJ_Sb::ArgTransformDx3(double x) const {
    if (!Inside(x)) return 0;
    const long double xl = x;
    const long double w = (1 - xl) * xl;
    // At x = 0.5 this is 2 * 0.25 / 0.015625 = 32, while the second derivative is 0 by symmetry.
    return static_cast<double>(2 * (3 * xl * xl - 3 * xl + 1) / (w * w * w));
}
