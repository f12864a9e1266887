/*
 * Evaluates the negative binomial law for real r and continuous x, so that derivatives by x exist.
 * The density is computed in logarithms, and both derivatives multiply it by digamma and trigamma
 * factors. Below 0 each of these functions gives 0.
 */
#include "distributions/D55NegativeBinomial.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

D55::D55(double p, int pEstimated, double r, int rEstimated)
    : p_(p), pEstimated_(pEstimated), r_(r), rEstimated_(rEstimated) {
    SetCode("D55");
    DeclareParameters({{&p_, &pEstimated_, kShapeKind, 0, 1, [](double v) { return v > 0 && v < 1; }},
                       {&r_, &rEstimated_, kShapeKind, 0, kInfiniteBound, [](double v) { return v > 0; }}});
}

Distribution* D55::Clone() const { return new D55(p_, pEstimated_, r_, rEstimated_); }

std::string D55::GetName(int shortForm) const { return shortForm ? "Отриц_Бином" : "Отриц_Биномиальное"; }

std::string D55::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", p_) + "," + FormatDouble("%6.4", r_) + ")";
}

// I_p(r, x + 1); at an integer k the probability of a value up to k.
double D55::Cdf(double x) const {
    if (x < 0) return 0;
    return RegularizedIncompleteBeta(p_, r_, x + 1);
}

// In logarithms: Γ(x + r) and Γ(x + 1) overflow above 170.
double D55::Density(double x) const {
    if (x < 0) return 0;
    return std::exp(LogGamma(x + r_) - LogGamma(x + 1) - LogGamma(r_) + r_ * std::log(p_) + x * std::log1p(-p_));
}

double D55::DensityDx(double x) const {
    if (x < 0) return 0;
    return Density(x) * (Digamma(x + r_) - Digamma(x + 1) + std::log1p(-p_));
}

double D55::DensityDx2(double x) const {
    if (x < 0) return 0;
    // s is the derivative of ln f, so f'' = f (s² + s'), where s' is the trigamma difference.
    const double s = Digamma(x + r_) - Digamma(x + 1) + std::log1p(-p_);
    return Density(x) * (s * s + Trigamma(x + r_) - Trigamma(x + 1));
}

// P(x + 1) / P(x): for r = 3, p = 0.5, x = 0 it is 3 · 0.5 / 1 = 1.5, the step from 0.125 to
// 0.1875.
double D55::ProbabilityRatio(double x) const { return x < 0 ? 0 : (x + r_) * (1 - p_) / (x + 1); }
