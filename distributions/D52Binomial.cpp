/*
 * Evaluates a law of counts from 0 to 100 with one parameter p. Density extends the probabilities
 * to real x through gamma functions, and its derivatives by x are that value times terms in the
 * slope of its logarithm. Cdf instead truncates x, so it is a step function.
 */
#include "distributions/D52Binomial.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

D52::D52(double p, int estimated) : p_(p), estimated_(estimated) {
    SetCode("D52");
    DeclareParameters({{&p_, &estimated_, kShapeKind, 0, 1, [](double v) { return v > 0 && v < 1; }}});
}

Distribution* D52::Clone() const { return new D52(p_, estimated_); }

std::string D52::GetName(int shortForm) const { return shortForm ? "Бином" : "Биномиальное"; }

std::string D52::GetDescription(int shortForm) const {
    return GetName(shortForm) + "(" + FormatDouble("%6.4", p_) + ")";
}

namespace {

constexpr double kTrials = 100;

}  // namespace

// The formulas hold up to 100 trials; beyond, the law has no mass.

double D52::Cdf(double x) const {
    if (x < 0) return 0;
    // Must precede the beta call, whose first argument 100 - k would be 0 at k = 100.
    if (x >= kTrials) return 1;
    const double k = std::trunc(x);
    // I_q(100 - k, k + 1): the probability of at most k successes.
    return RegularizedIncompleteBeta(1 - p_, kTrials - k, k + 1);
}

double D52::Density(double x) const {
    if (x < 0 || x > kTrials) return 0;
    // Γ(101) / (Γ(101 - x) Γ(x + 1)) p^x q^(100 - x), in logarithms.
    return std::exp(LogGamma(kTrials + 1) - LogGamma(kTrials + 1 - x) - LogGamma(x + 1) + x * std::log(p_) +
                    (kTrials - x) * std::log1p(-p_));
}

namespace {

// Derivative of ln Density by x, so f' = f s and f'' = f (s² + s').
double LogSlope(double x, double p) { return Digamma(kTrials + 1 - x) - Digamma(x + 1) + std::log(p) - std::log1p(-p); }

}  // namespace

double D52::DensityDx(double x) const {
    if (x < 0 || x > kTrials) return 0;
    return Density(x) * LogSlope(x, p_);
}

double D52::DensityDx2(double x) const {
    if (x < 0 || x > kTrials) return 0;
    const double s = LogSlope(x, p_);
    // Both trigamma terms are subtracted because s' = -ψ'(101 - x) - ψ'(x + 1).
    return Density(x) * (s * s - Trigamma(kTrials + 1 - x) - Trigamma(x + 1));
}

double D52::ProbabilityRatio(double x) const {
    if (x < 0 || x >= kTrials) return 0;
    // P(x + 1) / P(x): with p = 0.5 it is 100 at x = 0 and 1/100 at x = 99.
    return (kTrials - x) * p_ / ((1 - p_) * (x + 1));
}
