#include "distributions/D54Poisson.h"

#include "core/ChiSquare.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

D54::D54(double lambda, int estimated) : lambda_(lambda), estimated_(estimated) {
    SetCode("D54");
    DeclareParameters({{&lambda_, &estimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

Distribution* D54::Clone() const { return new D54(lambda_, estimated_); }

std::string D54::GetName(int shortForm) const { return shortForm ? "Пуас" : "Пуассона"; }

std::string D54::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", lambda_) + ")";
}

// The regularised upper incomplete gamma function Q(x + 1, λ); at an integer
// k the probability of a value up to k.
double D54::Cdf(double x) const {
    if (x < 0) return 0;
    int fault = 0;
    return IncompleteGammaRatio(lambda_, 1, x + 1, LogGamma(x + 1), &fault);
}

// λ^x e^-λ / Γ(x + 1) in logarithms: Γ(x + 1) overflows above x = 170.
double D54::Density(double x) const {
    if (x < 0) return 0;
    return std::exp(x * std::log(lambda_) - lambda_ - LogGamma(x + 1));
}

double D54::DensityDx(double x) const { return x < 0 ? 0 : Density(x) * (std::log(lambda_) - Digamma(x + 1)); }

double D54::DensityDx2(double x) const {
    if (x < 0) return 0;
    const double s = std::log(lambda_) - Digamma(x + 1);
    return Density(x) * (s * s - Trigamma(x + 1));
}

double D54::ProbabilityRatio(double x) const { return x < 0 ? 0 : lambda_ / (x + 1); }
