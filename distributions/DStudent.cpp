#include "distributions/DStudent.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

DStudent::DStudent(double nu, int estimated) : nu_(nu), estimated_(estimated) {
    DeclareParameters(
        {{&nu_, &estimated_, kShapeKind, -kInfiniteBound, kInfiniteBound, [](double v) { return v > 0 && v < 250; }}});
}

Distribution* DStudent::Clone() const { return new DStudent(nu_, estimated_); }

std::string DStudent::GetName(int shortForm) const { return shortForm ? "t-Ст." : "t-Стьюдента"; }

std::string DStudent::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", nu_) + ")";
}

double DStudent::Cdf(double x) const {
    const double p = nu_ / 2;
    const double B = BetaFunction(p, 0.5);
    const double x2 = x * x;
    // r = I_w(p, 1/2), w = nu/(nu + x²), the probability of |T| > |x|. Near
    // x = 0 it is taken as 1 - I_(1-w)(1/2, p), so that 1 - w = x²/(nu + x²)
    // keeps its digits; far out w itself is small and the tail keeps them.
    const double r =
        x2 < nu_ ? 1 - IncompleteBeta(x2 / (nu_ + x2), 0.5, p) / B : IncompleteBeta(nu_ / (nu_ + x2), p, 0.5) / B;
    const double F = x > 0 ? 1 - r / 2 : r / 2;
    return F < 0 ? 0 : (F > 1 ? 1 : F);
}

// Γ(nu/2 + 1/2) / Γ(nu/2) through logarithms, so that it does not overflow
// for large nu (the t tests of large samples).
double DStudent::Density(double x) const {
    constexpr double kPi = 3.141592653589793;
    const double p = nu_ / 2;
    const double logRatio = LogGamma(p + 0.5) - LogGamma(p);
    return std::exp(logRatio - (p + 0.5) * std::log1p(x * x / nu_)) / std::sqrt(nu_ * kPi);
}
