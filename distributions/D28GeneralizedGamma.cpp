/*
 * Evaluates a gamma-type law at x by mapping x through a transform T and working with the gamma
 * kernel at t = T(x). Derivative methods first ask KernelAt for t, ln t and the normalised kernel,
 * then combine them with derivatives of T by the chain rule; Cdf and Survival share Tail, and
 * Quantile runs the path backwards from ln t to x. The transform methods are virtual, so the same
 * formulas serve whatever T a derived class supplies. lambda_ and shape_ describe the same λ and
 * must change together.
 */
#include "distributions/D28GeneralizedGamma.h"

#include "core/GammaRatio.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kLargestDouble = std::numeric_limits<double>::max();

// What one point of the law needs of the transform and of the gamma kernel
// h / Γ(λ) = t^(λ-1) e^-t / Γ(λ).
struct Kernel {
    long double t;
    long double L;   // ln t
    // Can underflow to 0 for large t; the derivative formulas test for that before multiplying by
    // it.
    long double hG;  // h / Γ(λ)
};

}  // namespace

D28::D28(double lambda, int lambdaEstimated, double theta, int thetaEstimated)
    : lambda_(lambda),
      theta_(theta),
      lambdaEstimated_(lambdaEstimated),
      thetaEstimated_(thetaEstimated),
      shape_(lambda) {
    SetCode("D28");
    // λ is searched up to 250, above its validity limit.
    DeclareParameters({{&lambda_, &lambdaEstimated_, kShapeKind, 0, 250, [](double v) { return v > 0 && v < 100; }},
                       {&theta_, &thetaEstimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

// Constructing anew, rather than copying, declares the parameters with the addresses of the
// clone's own members.
Distribution* D28::Clone() const { return new D28(lambda_, lambdaEstimated_, theta_, thetaEstimated_); }

std::string D28::GetName(int shortForm) const { return shortForm ? "Г" : "Г-распределение"; }

std::string D28::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", lambda_) + "," + FormatDouble("%6.4", theta_) + ")";
}

// Index 0 must go through SetShape: writing lambda_ alone would leave P, Q and LogDensity at the
// old λ. Every other index writes θ, and no range is checked here.
void D28::SetParameter(int i, double value) {
    if (i == 0)
        SetShape(value);
    else
        theta_ = value;
}

int D28::GetDomainKind() const { return kPositiveHalfLine; }
double D28::GetLowerBound() const { return 0; }

namespace {

// t, ln t and h / Γ(λ) at x; false where t <= 0, where every value of the
// law is 0.
bool KernelAt(const D28& law, const GammaShape& shape, double x, Kernel& k) {
    const double t = law.ArgTransform(x);
    // The negated test also turns away a NaN t. k stays unfilled then, so callers must check the
    // result before reading it.
    if (!(t > 0)) return false;
    k.t = t;
    k.L = std::log(k.t);
    k.hG = std::exp(static_cast<long double>(shape.LogDensity(t)));
    return true;
}

}  // namespace

double D28::Tail(double x, bool upper) const {
    // Needed first: the power transform answers 0 for NaN, which would pass below for a point left
    // of the domain.
    if (std::isnan(x)) return x;
    // With θ = 2 and x = 1e200 the power overflows to infinity, and the tail is then taken at the
    // largest double.
    double t = ArgTransform(x);
    // A transform beyond the range of a double stands for the largest one.
    if (!std::isfinite(t)) t = kLargestDouble;
    // The tail's value at t = 0 also stands for a ratio that gives no number.
    const double atZero = upper ? 1 : 0;
    if (t <= 0) return atZero;
    // Q is asked for directly because 1 - P would be 0 as soon as P rounds to 1.
    const double value = upper ? shape_.Q(t) : shape_.P(t);
    return std::isfinite(value) ? value : atZero;
}

double D28::Cdf(double x) const { return Tail(x, false); }
double D28::Survival(double x) const { return Tail(x, true); }

// T does not depend on λ, so index 0 is the derivative of P by its shape at fixed t. Index 1 is
// the chain rule, ∂T/∂θ times the kernel.
double D28::CdfDerivative(int i, double x) const {
    Kernel k;
    if ((i != 0 && i != 1) || !KernelAt(*this, shape_, x, k)) return 0;
    if (i == 0) {
        double first = 0, second = 0;
        GammaRatioDerivativesA(lambda_, static_cast<double>(k.t), &first, &second);
        return first;
    }
    // Keeps 0·inf out of the product: at θ = 2, x = 1e154, t is 1e308, ∂T/∂θ = t ln x overflows to
    // infinity and the kernel is 0.
    if (k.hG == 0) return 0;
    return static_cast<double>(ArgTransformDTheta(x) * k.hG);
}

double D28::CdfSecondDerivative(int i, int j, double x) const {
    Kernel k;
    if (i < 0 || i > 1 || j < 0 || j > 1 || !KernelAt(*this, shape_, x, k)) return 0;
    if (i == 0 && j == 0) {
        double first = 0, second = 0;
        GammaRatioDerivativesA(lambda_, static_cast<double>(k.t), &first, &second);
        return second;
    }
    if (k.hG == 0) return 0;
    const long double Tth = ArgTransformDTheta(x);
    if (i == 1 && j == 1) {
        const long double Tthth = ArgTransformDTheta2(x);
        // (λ-1)/t - 1 is the kernel's logarithmic slope by t, from differentiating the kernel
        // inside ∂T/∂θ · h. For λ = 3 it is 0 at t = 2, where t² e^-t peaks.
        return static_cast<double>(k.hG * (Tthth + Tth * Tth * ((lambda_ - 1) / k.t - 1)));
    }
    // The mixed case, in either index order: differentiating h / Γ(λ) by λ multiplies it by ln t -
    // ψ(λ).
    return static_cast<double>(k.hG * (k.L - Digamma(lambda_)) * Tth);
}

double D28::Density(double x) const {
    const double t = ArgTransform(x);
    // An infinite t is answered here, before T' could bring an infinity into the product.
    if (!(t > 0) || !std::isfinite(t)) return 0;
    const double Tx = ArgTransformDx(x);
    const double logKernel = shape_.LogDensity(t);
    long double f = Tx * std::exp(static_cast<long double>(logKernel));
    // t^(λ-1) alone may overflow where T' brings the product back (small λ
    // far out on the left of the exponential transform).
    if (!std::isfinite(f) && Tx > 0) f = std::exp(std::log(static_cast<long double>(Tx)) + logKernel);
    // An overflow or 0·inf gives no density, answered as 0.
    return std::isfinite(f) ? static_cast<double>(f) : 0;
}

double D28::DensityDerivative(int i, double x) const {
    Kernel k;
    if ((i != 0 && i != 1) || !KernelAt(*this, shape_, x, k) || k.hG == 0) return 0;
    const long double Tx = ArgTransformDx(x);
    // λ enters through the kernel alone, so this is the density times ln t - ψ(λ).
    if (i == 0) return static_cast<double>(k.hG * (k.L - Digamma(lambda_)) * Tx);
    const long double Tth = ArgTransformDTheta(x);
    const long double Txth = ArgTransformDxDTheta(x);
    return static_cast<double>(k.hG * (Txth + Tx * Tth * ((lambda_ - 1) / k.t - 1)));
}

double D28::DensitySecondDerivative(int i, int j, double x) const {
    Kernel k;
    if (i < 0 || i > 1 || j < 0 || j > 1 || !KernelAt(*this, shape_, x, k) || k.hG == 0) return 0;
    const long double Tx = ArgTransformDx(x);
    const long double psi = Digamma(lambda_);
    if (i == 0 && j == 0) {
        const long double d = k.L - psi;
        // Differentiating the factor d once more by λ adds -ψ'(λ) to its square.
        return static_cast<double>(Tx * k.hG * (d * d - Trigamma(lambda_)));
    }
    const long double t = k.t;
    const long double Tth = ArgTransformDTheta(x);
    const long double Txth = ArgTransformDxDTheta(x);
    if (i == 1 && j == 1) {
        const long double Tthth = ArgTransformDTheta2(x);
        const long double Txthth = ArgTransformDxDTheta2(x);
        // With this m the kernel has h'/h = m/t and h''/h = (m² - (λ-1))/t². For λ = 3, t = 2, m
        // is 0 and h''/h is -2/4 = -0.5.
        const long double m = lambda_ - 1 - t;
        return static_cast<double>(k.hG * (Txthth + m * (2 * Tth * Txth + Tthth * Tx) / t +
                                           Tth * Tth * Tx * (m * m - (lambda_ - 1)) / (t * t)));
    }
    // The θ-derivative times ln t - ψ(λ), plus a last term because (λ-1)/t inside it also depends
    // on λ and contributes 1/t.
    return static_cast<double>(k.hG * ((Txth + Tx * Tth * ((lambda_ - 1) / t - 1)) * (k.L - psi) + Tth * Tx / t));
}

double D28::DensityDx(double x) const {
    Kernel k;
    if (!KernelAt(*this, shape_, x, k) || k.hG == 0) return 0;
    const long double Tx = ArgTransformDx(x);
    const long double Txx = ArgTransformDx2(x);
    // The x-derivative of T'·h(T): T'' h + T'² h', with h taken out as a factor.
    return static_cast<double>(k.hG * (Txx + Tx * Tx * ((lambda_ - 1) / k.t - 1)));
}

double D28::DensityDxDerivative(int i, double x) const {
    Kernel k;
    if ((i != 0 && i != 1) || !KernelAt(*this, shape_, x, k) || k.hG == 0) return 0;
    const long double t = k.t;
    const long double Tx = ArgTransformDx(x);
    const long double Txx = ArgTransformDx2(x);
    if (i == 0) {
        return static_cast<double>(
            k.hG * ((k.L - Digamma(lambda_)) * (Txx + Tx * Tx * ((lambda_ - 1) / t - 1)) + Tx * Tx / t));
    }
    const long double Tth = ArgTransformDTheta(x);
    const long double Txth = ArgTransformDxDTheta(x);
    const long double Txxth = ArgTransformDx2DTheta(x);
    const long double m = lambda_ - 1 - t;
    // T''h + T'²h' differentiated by θ, brought over the common denominator t²; the terms with m
    // alone come from h', the one with m² from h''.
    return static_cast<double>(
        k.hG * (t * m * Tth * Txx + t * t * Txxth + (m * m - (lambda_ - 1)) * Tth * Tx * Tx + 2 * t * m * Tx * Txth) /
        (t * t));
}

double D28::DensityDx2(double x) const {
    Kernel k;
    if (!KernelAt(*this, shape_, x, k) || k.hG == 0) return 0;
    const long double t = k.t;
    const long double Tx = ArgTransformDx(x);
    const long double Txx = ArgTransformDx2(x);
    const long double Txxx = ArgTransformDx3(x);
    const long double m = lambda_ - 1 - t;
    // The product rule applied twice to T'·h(T) gives T''' h + 3 T' T'' h' + T'³ h''.
    return static_cast<double>(
        k.hG * (Txxx + 3 * Tx * Txx * ((lambda_ - 1) / t - 1) + Tx * Tx * Tx * (m * m - (lambda_ - 1)) / (t * t)));
}

double D28::Quantile(double p) const {
    // A NaN p fails the comparison too and gets the lower bound.
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    // For λ = 1, θ = 2, p = 0.5: t = ln 2 = 0.6931, ln t = -0.3665, and x = exp(-0.3665 / 2) =
    // 0.8326.
    const double x = ArgFromLogTransform(shape_.LogInverse(p));
    // A tiny λ puts quantiles far below 1e-40 (6.2e-49 at p = 1e-6 for
    // λ = 0.125); only an underflow to 0 meets the bound.
    if (!(x >= GetLowerBound())) return GetLowerBound();
    if (!(x <= GetUpperBound())) return GetUpperBound();
    return x;
}

// Rebuilds the gamma shape object along with λ, keeping the pair in step for the tails, the kernel
// and the quantile.
void D28::SetShape(double lambda) {
    lambda_ = lambda;
    shape_ = GammaShape(lambda);
}

double D28::ArgTransform(double x) const { return x >= 0 ? std::pow(x, theta_) : 0; }
// For θ < 1 this is infinite at x = 0; the law's methods stop at t = 0 before asking for it.
double D28::ArgTransformDx(double x) const { return x >= 0 ? theta_ * std::pow(x, theta_ - 1) : 0; }

double D28::ArgTransformDx2(double x) const { return x >= 0 ? theta_ * (theta_ - 1) * std::pow(x, theta_ - 2) : 0; }

double D28::ArgTransformDx3(double x) const {
    return x >= 0 ? theta_ * (theta_ - 1) * (theta_ - 2) * std::pow(x, theta_ - 3) : 0;
}

// The θ-derivatives take ln x, so x = 0 (where T is 0 and the law's values
// are 0 anyway) answers 0 rather than 0·(-inf).
double D28::ArgTransformDTheta(double x) const { return x > 0 ? std::pow(x, theta_) * std::log(x) : 0; }

double D28::ArgTransformDxDTheta(double x) const {
    return x > 0 ? std::pow(x, theta_ - 1) * (theta_ * std::log(x) + 1) : 0;
}

double D28::ArgTransformDTheta2(double x) const {
    if (!(x > 0)) return 0;
    const double l = std::log(x);
    return std::pow(x, theta_) * l * l;
}

double D28::ArgTransformDxDTheta2(double x) const {
    if (!(x > 0)) return 0;
    const double l = std::log(x);
    // Differentiating x^(θ-1) (θ ln x + 1) by θ gives θ l² + 2l, factored here; at θ = 1, x = e it
    // is 1 · 1 · 3 = 3.
    return std::pow(x, theta_ - 1) * l * (theta_ * l + 2);
}

double D28::ArgTransformDx2DTheta(double x) const {
    if (!(x > 0)) return 0;
    // The factor 2θ - 1 is the θ-derivative of θ(θ-1); the logarithm comes from the power.
    return std::pow(x, theta_ - 2) * ((2 * theta_ - 1) + theta_ * (theta_ - 1) * std::log(x));
}

// Since ln T = θ ln x, s is divided by θ. With s = -800 and θ = 4, t would underflow to 0, yet x =
// e^-200 is an ordinary double.
double D28::ArgFromLogTransform(double s) const { return std::exp(s / theta_); }
