/*
 * Answers questions about a positive x by putting u, its logarithm to the base, to the inner law
 * and rescaling the result. Arguments go in through U; quantiles, bounds and grouping points come
 * back through Power, so the two must be inverse maps. Parameter indices pass to the inner law
 * unchanged, because u does not depend on the parameters.
 */
#include "distributions/LogTransformedLaw.h"

#include <algorithm>
#include <cmath>

LogTransformedLaw::LogTransformedLaw(Distribution* inner, long double c, double lnBase, double lowest)
    : WrappedLaw(inner), c_(c), lnBase_(lnBase), lowest_(lowest) {}

double LogTransformedLaw::Power(double t) const { return std::exp(t * lnBase_); }

double LogTransformedLaw::FromInner(double q) const {
    if (q >= kInfiniteBound) return kInfiniteBound;
    // Below lowest only for an inner law bounded below, whose bound is then
    // the lower one; the lower infinity marker gives the lower bound.
    const double y = Power(q);
    return y >= lowest_ ? y : std::max(y, GetLowerBound());
}

int LogTransformedLaw::GetParameterKind(int) const { return kShapeKind; }

// A finite upper end stays finite under the power, so both kinds bounded above become intervals:
// an inner upper bound of 0 turns into 1.
int LogTransformedLaw::GetDomainKind() const {
    const int inner = inner_->GetDomainKind();
    return inner == kNegativeHalfLine || inner == kInterval ? kInterval : kPositiveHalfLine;
}

double LogTransformedLaw::GetLowerBound() const {
    const double L = inner_->GetLowerBound();
    return L <= -kInfiniteBound ? lowest_ : Power(L);
}

double LogTransformedLaw::GetUpperBound() const {
    const double U = inner_->GetUpperBound();
    return U >= kInfiniteBound ? kInfiniteBound : Power(U);
}

// With u = log x to the base and c = du/d(ln x): F = G(u), f = c·g(u)/x, and
// each derivative by x brings c/x from u and -1/x from the power of x.

double LogTransformedLaw::Cdf(double x) const { return x > 0 ? inner_->CheckedCdf(static_cast<double>(U(x))) : 0; }

double LogTransformedLaw::CdfDerivative(int i, double x) const {
    return x > 0 ? inner_->CdfDerivative(i, static_cast<double>(U(x))) : 0;
}

double LogTransformedLaw::CdfSecondDerivative(int i, int j, double x) const {
    return x > 0 ? inner_->CdfSecondDerivative(i, j, static_cast<double>(U(x))) : 0;
}

double LogTransformedLaw::Density(double x) const {
    // Written as a negation so that a NaN x also gives 0 instead of reaching the logarithm.
    if (!(x > 0)) return 0;
    return static_cast<double>(c_ * inner_->CheckedDensity(static_cast<double>(U(x))) / x);
}

double LogTransformedLaw::DensityDerivative(int i, double x) const {
    if (!(x > 0)) return 0;
    return static_cast<double>(c_ * inner_->DensityDerivative(i, static_cast<double>(U(x))) / x);
}

double LogTransformedLaw::DensitySecondDerivative(int i, int j, double x) const {
    if (!(x > 0)) return 0;
    return static_cast<double>(c_ * inner_->DensitySecondDerivative(i, j, static_cast<double>(U(x))) / x);
}

double LogTransformedLaw::DensityDx(double x) const {
    if (!(x > 0)) return 0;
    const double u = static_cast<double>(U(x));
    // The square is formed in long double because, where that type has the wider exponent range, x
    // = 1e-200 still has a nonzero square; in double it would underflow to 0.
    const long double X = x;
    return static_cast<double>(c_ * (c_ * inner_->DensityDx(u) - inner_->CheckedDensity(u)) / (X * X));
}

double LogTransformedLaw::DensityDxDerivative(int i, double x) const {
    if (!(x > 0)) return 0;
    const double u = static_cast<double>(U(x));
    const long double X = x;
    return static_cast<double>(c_ * (c_ * inner_->DensityDxDerivative(i, u) - inner_->DensityDerivative(i, u)) /
                               (X * X));
}

double LogTransformedLaw::DensityDx2(double x) const {
    if (!(x > 0)) return 0;
    const double u = static_cast<double>(U(x));
    const long double X = x;
    const long double g = inner_->CheckedDensity(u);
    const long double g1 = inner_->DensityDx(u);
    const long double g2 = inner_->DensityDx2(u);
    // Differentiating c(c g' - g)/x^2 once more: g' collects -c from the inner g and -2c from the
    // power of x, hence -3c, while g collects +2.
    return static_cast<double>(c_ * (c_ * c_ * g2 - 3 * c_ * g1 + 2 * g) / (X * X * X));
}

int LogTransformedLaw::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return inner_->HasOptimalGrouping(boundaryCount, estimatedMask);
}

// The power map is increasing, so each group keeps its probability and only the boundaries need
// converting.
double LogTransformedLaw::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return Power(inner_->OptimalGroupingPoint(k, boundaryCount, estimatedMask));
}

double LogTransformedLaw::Quantile(double p) const {
    // A NaN p also ends here, at the lower bound.
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    return FromInner(inner_->Quantile(p));
}
