/*
 * Evaluates a law through the normal variable z = gamma + delta g(x), with closed forms for the
 * distribution function, the density and their derivatives. Most evaluations call At for u, z and
 * phi, take the derivatives of g they need and combine them by the chain rule. The transform calls
 * are virtual, so a derived class changes the law by overriding them and inherits the formulas.
 * The formulas run inside fpguard::Guarded, whose second argument is the answer when the
 * arithmetic faults.
 */
#include "distributions/DJ_Su.h"

#include "core/TextUtils.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kInvSqrt2 = 0.70710678118654752440;

// Kind of pair of a second derivative.
enum Pair { kGammaGamma, kMixed, kDeltaDelta };

// Indices are not rejected: (1, 1) is delta twice, and so is a pair with an index outside 0 and 1.
Pair PairOf(int i, int j) {
    if (i == 0 && j == 0) return kGammaGamma;
    if ((i == 0 && j == 1) || (i == 1 && j == 0)) return kMixed;
    return kDeltaDelta;
}

}  // namespace

// What the evaluations share at x.
struct DJ_Su::Point {
    double u;    // g(x)
    double z;    // gamma + delta u
    double phi;  // the normal density at z
};

DJ_Su::DJ_Su(double gamma, int estimatedGamma, double delta, int estimatedDelta)
    : gamma_(gamma), delta_(delta), gammaEstimated_(estimatedGamma), deltaEstimated_(estimatedDelta) {
    SetCode("D25");
    // The predicate demands delta > 0 because z must rise with g(x) for F to be a distribution
    // function. With delta = 0, F would be the constant Phi(gamma) and the density 0.
    DeclareParameters({{&gamma_, &gammaEstimated_, kShapeKind, -kInfiniteBound, kInfiniteBound, nullptr},
                       {&delta_, &deltaEstimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

DJ_Su::~DJ_Su() = default;

Distribution* DJ_Su::Clone() const { return new DJ_Su(gamma_, gammaEstimated_, delta_, deltaEstimated_); }

std::string DJ_Su::GetName(int shortForm) const { return shortForm ? "Su-Дж" : "Su-Джонсона"; }

std::string DJ_Su::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", gamma_) + "," + FormatDouble("%6.4", delta_) + ")";
}

double DJ_Su::Standardized(double x) const {
    // Rounded to double once, after the sum, which matters when gamma and delta g(x) nearly
    // cancel. With gamma = -1, delta = 2 and g(x) = 0.5 the result is 0, the median.
    return static_cast<double>(gamma_ + static_cast<long double>(delta_) * ArgTransform(x));
}

// Called from inside the guarded lambdas, so that a fault in the transform, the square or the
// exponential reaches the caller's fallback value.
DJ_Su::Point DJ_Su::At(double x) const {
    Point p;
    p.u = ArgTransform(x);
    p.z = Standardized(x);
    p.phi = std::exp(-p.z * p.z / 2) / std::sqrt(kTwoPi);
    return p;
}

double DJ_Su::Cdf(double x) const {
    // At z = -10 erfc gives about 7.6e-24, where 0.5 (1 + erf) would round to 0.
    return fpguard::Guarded([&] { return 0.5 * std::erfc(-Standardized(x) * kInvSqrt2); }, x >= 0 ? 1.0 : 0.0);
}

double DJ_Su::CdfDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            // The chain rule with dz/dgamma = 1 and dz/ddelta = u, applied to Phi' = phi.
            return i == 0 ? p.phi : p.u * p.phi;
        },
        0.0);
}

double DJ_Su::CdfSecondDerivative(int i, int j, double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            // Since phi' = -z phi, the second differentiation brings the factor -z, and each
            // differentiation by delta one factor u.
            switch (PairOf(i, j)) {
                case kGammaGamma:
                    return -p.z * p.phi;
                case kMixed:
                    return -p.u * p.z * p.phi;
                default:
                    return -p.u * p.u * p.z * p.phi;
            }
        },
        0.0);
}

double DJ_Su::Density(double x) const {
    // dF/dx, where dz/dx = delta g'(x). With gamma = 0 and delta = 1, the SU law has 1 * 1 *
    // 0.3989 at x = 0.
    return fpguard::Guarded([&] { return delta_ * ArgTransformDx(x) * At(x).phi; }, 0.0);
}

double DJ_Su::DensityDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            // Being long double, g1 gives both returns the same type, which a lambda without a
            // declared return type requires.
            const long double g1 = ArgTransformDx(x);
            if (i == 0) return -delta_ * g1 * p.z * p.phi;
            // Delta acts twice, as the outer factor (the 1) and through z (the term -delta u z).
            return g1 * p.phi * (1 - delta_ * p.u * p.z);
        },
        0.0);
}

double DJ_Su::DensitySecondDerivative(int i, int j, double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            const long double g1 = ArgTransformDx(x);
            // The factor z^2 - 1 comes from phi'' = (z^2 - 1) phi.
            const long double z2m1 = static_cast<long double>(p.z) * p.z - 1;
            switch (PairOf(i, j)) {
                case kGammaGamma:
                    return delta_ * g1 * z2m1 * p.phi;
                case kMixed:
                    return g1 * p.phi * (delta_ * p.u * z2m1 - p.z);
                default:
                    // The two equal terms -z come from the outer delta and from z, one for each
                    // differentiation; the mixed case has only one.
                    return g1 * p.phi * p.u * (delta_ * p.u * z2m1 - 2 * p.z);
            }
        },
        0.0);
}

double DJ_Su::DensityDx(double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            const long double g1 = ArgTransformDx(x);
            // The product rule on delta g' phi(z): g'' from the transform's slope and -delta z
            // g'^2 from phi.
            return delta_ * p.phi * (ArgTransformDx2(x) - delta_ * p.z * g1 * g1);
        },
        0.0);
}

// The derivative of DensityDx = delta phi (g2 - delta z g1^2) by gamma and by
// delta, where dz/dgamma = 1 and dz/ddelta = u.
double DJ_Su::DensityDxDerivative(int i, double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            const long double g1 = ArgTransformDx(x);
            const long double g2 = ArgTransformDx2(x);
            const long double d = delta_;
            if (i == 0) return d * p.phi * (d * g1 * g1 * (static_cast<long double>(p.z) * p.z - 1) - p.z * g2);
            // The last factor is z + delta u, the derivative of delta z by delta, written out with
            // z = gamma + delta u.
            return p.phi * ((g2 - d * p.z * g1 * g1) * (1 - d * p.u * p.z) - d * g1 * g1 * (gamma_ + 2 * d * p.u));
        },
        0.0);
}

double DJ_Su::DensityDx2(double x) const {
    return fpguard::Guarded(
        [&] {
            const Point p = At(x);
            const long double g1 = ArgTransformDx(x);
            const long double d = delta_;
            const long double z = p.z;
            // The 3 collects one term from differentiating phi and two from differentiating g'^2.
            return d * p.phi *
                   ((z * z - 1) * d * d * g1 * g1 * g1 - 3 * d * z * g1 * ArgTransformDx2(x) + ArgTransformDx3(x));
        },
        0.0);
}

double DJ_Su::Survival(double x) const {
    // The fallback mirrors the one in Cdf, so that the two still add up to 1 when both fault.
    return fpguard::Guarded([&] { return 0.5 * std::erfc(Standardized(x) * kInvSqrt2); }, x >= 0 ? 0.0 : 1.0);
}

// asinh(x) is ln(x + sqrt(x^2 + 1)) without the cancellation that sends the
// sum to 0 for large negative x. The derivatives go through
// c = 1 / sqrt(x^2 + 1) in extended precision, where x^2 cannot overflow.

double DJ_Su::ArgTransform(double x) const { return std::asinh(x); }

double DJ_Su::ArgTransformDx(double x) const {
    const long double xl = x;
    return static_cast<double>(1 / std::sqrt(xl * xl + 1));
}

// -x / (x^2 + 1)^1.5 = -x c^3
double DJ_Su::ArgTransformDx2(double x) const {
    const long double xl = x;
    const long double c = 1 / std::sqrt(xl * xl + 1);
    return static_cast<double>(-xl * c * c * c);
}

// (2x^2 - 1) / (x^2 + 1)^2.5 = c^3 (2 - 3 c^2)
double DJ_Su::ArgTransformDx3(double x) const {
    const long double xl = x;
    const long double c2 = 1 / (xl * xl + 1);
    // c2 sqrt(c2) is c^3. At x = 1, c2 = 0.5 and the result is 0.35355 * 0.5 = 0.17678, the same
    // as 1 / 2^2.5.
    return static_cast<double>(c2 * std::sqrt(c2) * (2 - 3 * c2));
}
