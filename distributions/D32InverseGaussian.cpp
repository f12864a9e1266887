#include "distributions/D32InverseGaussian.h"

#include "core/TextUtils.h"

#include <cmath>

namespace {

constexpr double kSqrt2Pi = 2.50662827463100050242;  // sqrt(2π)
constexpr double kInvSqrt2 = 0.70710678118654752440;

double NormalDensity(double z) { return std::exp(-0.5 * z * z) / kSqrt2Pi; }

// Φ(z) without the cancellation of 1 - Φ(-z) in the lower tail.
double NormalCdf(double z) { return 0.5 * std::erfc(-z * kInvSqrt2); }

// The Mills ratio R(y) = (1 - Φ(y)) / φ(y) for y >= 0. Below 20 from erfc,
// whose relative error is then multiplied by about y²/2 ulp (below 3e-14);
// from 20 on the asymptotic series 1/y·(1 - 1/y² + 3/y⁴ - ...), whose terms
// fall below 1e-17 within a dozen.
double MillsRatio(double y) {
    if (y < 20) return 0.5 * std::erfc(y * kInvSqrt2) * kSqrt2Pi * std::exp(0.5 * y * y);
    const double v = 1 / (y * y);
    double term = 1;
    double sum = 1;
    for (int n = 1; n < 40; ++n) {
        term *= -(2 * n - 1) * v;
        sum += term;
        if (std::fabs(term) < 1e-17) break;
    }
    return sum / y;
}

// The pieces every distribution-function operation shares at x > 0.
struct Terms {
    double a;
    double b;
    double r;    // sqrt(λx)
    double phi;  // φ(a)
    double K;    // e^(2λ/μ) Φ(b) = φ(a) R(-b)
};

Terms TermsAt(double lambda, double mu, double x) {
    Terms t;
    const double s = std::sqrt(lambda / x);
    t.a = s * (x / mu - 1);
    t.b = -s * (x / mu + 1);
    t.r = std::sqrt(lambda * x);
    t.phi = NormalDensity(t.a);
    t.K = t.phi * MillsRatio(-t.b);
    return t;
}

}  // namespace

D32::D32(double lambda, int lambdaEstimated, double mu, int muEstimated)
    : lambda_(lambda), mu_(mu), lambdaEstimated_(lambdaEstimated), muEstimated_(muEstimated) {
    SetCode("D32");
    DeclareParameters(
        {{&lambda_, &lambdaEstimated_, kShapeKind, 1e-5, kInfiniteBound, [](double v) { return v > 0 && v < 50; }},
         {&mu_, &muEstimated_, kShapeKind, 1e-5, kInfiniteBound, [](double v) { return v > 0 && v < 50; }}});
}

Distribution* D32::Clone() const { return new D32(lambda_, lambdaEstimated_, mu_, muEstimated_); }

std::string D32::GetName(int shortForm) const { return shortForm ? "IG" : "Обратное Гауссовское распределение"; }

std::string D32::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", lambda_) + "," + FormatDouble("%6.4", mu_) + ")";
}

int D32::GetDomainKind() const { return kPositiveHalfLine; }
double D32::GetLowerBound() const { return 0; }
double D32::GetUpperBound() const { return kInfiniteBound; }

double D32::Cdf(double x) const {
    if (!(x > 0)) return 0;
    // Both terms are positive: the small left tail keeps its digits however
    // small it is.
    const Terms t = TermsAt(lambda_, mu_, x);
    return NormalCdf(t.a) + t.K;
}

// 1 - Φ(a) - K; above the mean both are φ(a) times a Mills ratio, so only
// the difference of the two ratios remains.
double D32::Survival(double x) const {
    if (!(x > 0)) return std::isnan(x) ? x : 1;
    const Terms t = TermsAt(lambda_, mu_, x);
    if (t.a > 0) return t.phi * (MillsRatio(t.a) - MillsRatio(-t.b));
    return NormalCdf(-t.a) - t.K;
}

double D32::CdfDerivative(int i, double x) const {
    if (!(x > 0) || (i != 0 && i != 1)) return 0;
    const Terms t = TermsAt(lambda_, mu_, x);
    if (i == 0) return -t.phi / t.r + 2 / mu_ * t.K;
    return -2 * lambda_ / (mu_ * mu_) * t.K;
}

double D32::CdfSecondDerivative(int i, int j, double x) const {
    if (!(x > 0) || i < 0 || i > 1 || j < 0 || j > 1) return 0;
    const Terms t = TermsAt(lambda_, mu_, x);
    const double l = lambda_;
    const double m = mu_;
    const double m2 = m * m;
    if (i == 0 && j == 0) return t.phi * (t.a * t.a + 1) / (2 * l * t.r) + 4 / m2 * t.K + t.b * t.phi / (l * m);
    if (i == 1 && j == 1) return (4 * l / (m2 * m) + 4 * l * l / (m2 * m2)) * t.K - 2 * l / (m2 * m2) * t.r * t.phi;
    return -(2 / m2 + 4 * l / (m2 * m)) * t.K - t.b * t.phi / m2;
}

double D32::Density(double x) const {
    if (!(x > 0)) return 0;
    const double d = x - mu_;
    return std::sqrt(lambda_ / (6.283185307179586 * x * x * x)) * std::exp(-lambda_ * d * d / (2 * mu_ * mu_ * x));
}

namespace {

// ∂ln f/∂λ, ∂ln f/∂μ and their second derivatives, and ∂ln f/∂x with its
// derivatives by x, λ and μ.
struct LogSlopes {
    double g[2];
    double gg[2][2];
    double s;
    double sx;
    double sp[2];
};

LogSlopes SlopesAt(double l, double m, double x) {
    LogSlopes v;
    const double d = x - m;
    const double m2 = m * m;
    const double m3 = m2 * m;
    v.g[0] = 1 / (2 * l) - d * d / (2 * m2 * x);
    v.g[1] = l * d / m3;
    v.gg[0][0] = -1 / (2 * l * l);
    v.gg[0][1] = v.gg[1][0] = d / m3;
    v.gg[1][1] = -l * (3 * x - 2 * m) / (m2 * m2);
    v.s = -3 / (2 * x) - l * (x * x - m2) / (2 * m2 * x * x);
    v.sx = 3 / (2 * x * x) - l / (x * x * x);
    v.sp[0] = -(x * x - m2) / (2 * m2 * x * x);
    v.sp[1] = l / m3;
    return v;
}

}  // namespace

double D32::DensityDerivative(int i, double x) const {
    if (!(x > 0) || (i != 0 && i != 1)) return 0;
    return Density(x) * SlopesAt(lambda_, mu_, x).g[i];
}

double D32::DensitySecondDerivative(int i, int j, double x) const {
    if (!(x > 0) || i < 0 || i > 1 || j < 0 || j > 1) return 0;
    const LogSlopes v = SlopesAt(lambda_, mu_, x);
    return Density(x) * (v.g[i] * v.g[j] + v.gg[i][j]);
}

double D32::DensityDx(double x) const { return x > 0 ? Density(x) * SlopesAt(lambda_, mu_, x).s : 0; }

double D32::DensityDxDerivative(int i, double x) const {
    if (!(x > 0) || (i != 0 && i != 1)) return 0;
    const LogSlopes v = SlopesAt(lambda_, mu_, x);
    return Density(x) * (v.g[i] * v.s + v.sp[i]);
}

double D32::DensityDx2(double x) const {
    if (!(x > 0)) return 0;
    const LogSlopes v = SlopesAt(lambda_, mu_, x);
    return Density(x) * (v.s * v.s + v.sx);
}
