/*
 * Restricts an inner law to the points from a on and rescales it by the mass left there. The
 * evaluations answer the constant below a first, then the case of no remaining mass, and only then
 * divide by mass_. They read the values at the cut, Gt_, gt_, g1t_ and mass_, without recomputing
 * them, so these must match own_ and the inner law's current parameters. Inner parameters keep
 * their indices; another index means the cut point.
 */
#include "distributions/DLeft.h"

#include "core/SmallNumerics.h"
#include "core/TextUtils.h"

// With S = 1 - G(a), the inner law's upper tail: F(x) = (G(x) - G(a)) / S
// and f(x) = g(x) / S from a on.
// A parameter of the inner law moves both G(x) and G(a); the point a moves
// G(a) at the rate g(a). The formulas below are these quotients
// differentiated, in extended precision because S may be small.

DLeft::DLeft(Distribution* inner, double a, int estimated) : TruncatedLaw(inner, a, estimated, true) {
    SetCode("DLeft");
}

// The inner law is cloned as well, so that the copy has a law of its own to wrap.
Distribution* DLeft::Clone() const { return new DLeft(inner_->Clone(), own_, ownEstimated_); }

std::string DLeft::GetText() const { return WrappedTextWithOwn("Left"); }

std::string DLeft::GetName(int shortForm) const {
    return (shortForm != 0 ? "Усеч.сл. " : "Усечённое слева ") + inner_->GetName(shortForm);
}

std::string DLeft::GetDescription(int shortForm) const {
    return (shortForm != 0 ? "Усеч.сл. (" : "Усечённое слева (") + FormatDouble("%3.2", own_) + ") " +
           inner_->GetDescription(shortForm);
}

int DLeft::GetParameterKind(int i) const { return IsInner(i) ? inner_->GetParameterKind(i) : kLeftCutKind; }

int DLeft::GetDomainKind() const {
    const int inner = inner_->GetDomainKind();
    // The cut supplies a finite left end: a negative half-line becomes an interval, while the
    // whole line becomes a half-line open to the right.
    return inner == kNegativeHalfLine || inner == kInterval ? kInterval : kPositiveHalfLine;
}

double DLeft::GetLowerBound() const { return Max(inner_->GetLowerBound(), own_); }
double DLeft::GetUpperBound() const { return inner_->GetUpperBound(); }
// For the cut point the reported range starts at its current value, own_, and has no upper limit.
double DLeft::GetParameterLowerBound(int i) const { return IsInner(i) ? inner_->GetParameterLowerBound(i) : own_; }

double DLeft::GetParameterUpperBound(int i) const {
    return IsInner(i) ? inner_->GetParameterUpperBound(i) : kInfiniteBound;
}

double DLeft::Cdf(double x) const {
    if (x < own_) return 0;
    // With no mass left, F is a unit step at a: 0 below it and 1 from it on. The exit also
    // prevents a division by zero mass.
    if (Empty()) return 1;
    // Differences of whichever side of a is the small one, so that a point
    // far in the upper tail keeps a law.
    if (Gt_ <= 0.5) return static_cast<double>((inner_->CheckedCdf(x) - Gt_) / mass_);
    // With G(a) = 0.999, S = 0.001 and an upper tail of 0.0004 at x, this is 0.0006 / 0.001 = 0.6,
    // with no subtraction of two numbers close to 1.
    return static_cast<double>((mass_ - inner_->CheckedSurvival(x)) / mass_);
}

double DLeft::Survival(double x) const {
    if (x < own_) return 1;
    if (Empty()) return 0;
    return static_cast<double>(inner_->CheckedSurvival(x) / mass_);
}

double DLeft::CdfDerivative(int i, double x) const {
    if (x < own_ || Empty()) return 0;
    const long double S = mass_;
    // D is G(x) - 1 taken from the upper tail, so that F = 1 + D / S and its digits survive where
    // G(x) is close to 1.
    const long double D = -static_cast<long double>(inner_->Survival(x));
    // Moving a to the right lowers F. For a uniform inner law on (0, 1) with a = 0.2 and x = 0.6
    // this is -0.4 / 0.64 = -0.625.
    if (!IsInner(i)) return static_cast<double>(D * gt_ / (S * S));
    // At x = a, D is -S and the two terms cancel, as they must because F(a) is 0 for every
    // parameter value.
    return static_cast<double>((inner_->CdfDerivative(i, x) + D * inner_->CdfDerivative(i, own_) / S) / S);
}

double DLeft::CdfSecondDerivative(int i, int j, double x) const {
    if (x < own_ || Empty()) return 0;
    const double a = own_;
    const long double S = mass_;
    const long double S2 = S * S;
    const long double S3 = S2 * S;
    const long double D = -static_cast<long double>(inner_->Survival(x));
    if (IsInner(i) && IsInner(j)) {
        // The inner parameters also move S, at the rates -Gia and -Gja, hence the terms taken at
        // a.
        const long double Gia = inner_->CdfDerivative(i, a);
        const long double Gja = inner_->CdfDerivative(j, a);
        return static_cast<double>((inner_->CdfSecondDerivative(i, j, x) * S + inner_->CdfDerivative(i, x) * Gja +
                                    inner_->CdfDerivative(j, x) * Gia + inner_->CdfSecondDerivative(i, j, a) * D) /
                                       S2 +
                                   2 * D * Gia * Gja / S3);
    }
    if (IsInner(i) || IsInner(j)) {
        // The order of the pair does not matter; k is the inner index and the other one is the cut
        // point.
        const int k = IsInner(i) ? i : j;
        return static_cast<double>((inner_->CdfDerivative(k, x) * gt_ + inner_->DensityDerivative(k, a) * D) / S2 +
                                   2 * gt_ * inner_->CdfDerivative(k, a) * D / S3);
    }
    // Differentiates D g(a) / S^2 by a once more: g1t_ is the inner density's slope at a, and the
    // square comes from S in the denominator.
    return static_cast<double>((g1t_ * S + 2 * gt_ * gt_) * D / S3);
}

double DLeft::Density(double x) const {
    if (x < own_ || Empty()) return 0;
    return static_cast<double>(inner_->CheckedDensity(x) / mass_);
}

double DLeft::DensityDerivative(int i, double x) const {
    if (x < own_ || Empty()) return 0;
    const long double S = mass_;
    const long double g = inner_->CheckedDensity(x);
    // The density at a fixed x grows as a moves right, since the same g(x) is divided by less
    // mass. In the uniform example it is 1.25 and its slope 1 / 0.64 = 1.5625.
    if (!IsInner(i)) return static_cast<double>(g * gt_ / (S * S));
    return static_cast<double>((inner_->DensityDerivative(i, x) + inner_->CdfDerivative(i, own_) * g / S) / S);
}

double DLeft::DensitySecondDerivative(int i, int j, double x) const {
    if (x < own_ || Empty()) return 0;
    const double a = own_;
    const long double S = mass_;
    const long double S2 = S * S;
    const long double S3 = S2 * S;
    const long double g = inner_->CheckedDensity(x);
    if (IsInner(i) && IsInner(j)) {
        const long double Gia = inner_->CdfDerivative(i, a);
        const long double Gja = inner_->CdfDerivative(j, a);
        // The same pattern as in CdfSecondDerivative, with g(x) in the place of D and the
        // density's derivatives in the place of those of G(x).
        return static_cast<double>((inner_->DensitySecondDerivative(i, j, x) * S +
                                    inner_->DensityDerivative(i, x) * Gja + Gia * inner_->DensityDerivative(j, x) +
                                    inner_->CdfSecondDerivative(i, j, a) * g) /
                                       S2 +
                                   2 * g * Gia * Gja / S3);
    }
    if (IsInner(i) || IsInner(j)) {
        const int k = IsInner(i) ? i : j;
        return static_cast<double>((inner_->DensityDerivative(k, x) * gt_ + inner_->DensityDerivative(k, a) * g) / S2 +
                                   2 * gt_ * inner_->CdfDerivative(k, a) * g / S3);
    }
    return static_cast<double>((g1t_ * S + 2 * gt_ * gt_) * g / S3);
}

double DLeft::DensityDx(double x) const {
    if (x < own_ || Empty()) return 0;
    // The mass does not depend on x, so derivatives by x are only rescaled.
    return static_cast<double>(inner_->DensityDx(x) / mass_);
}

double DLeft::DensityDxDerivative(int i, double x) const {
    if (x < own_ || Empty()) return 0;
    const long double S = mass_;
    const long double g1 = inner_->DensityDx(x);
    // The quotient rule of DensityDerivative, with the inner density's slope at x instead of the
    // density.
    if (!IsInner(i)) return static_cast<double>(g1 * gt_ / (S * S));
    return static_cast<double>((inner_->DensityDxDerivative(i, x) + inner_->CdfDerivative(i, own_) * g1 / S) / S);
}

double DLeft::DensityDx2(double x) const {
    if (x < own_ || Empty()) return 0;
    return static_cast<double>(inner_->DensityDx2(x) / mass_);
}

double DLeft::Quantile(double p) const {
    // The negated comparison sends a NaN to the base method too, together with p at or beyond 0
    // and 1.
    if (!InvertsInner() || !(p > 0) || p >= 1) return Distribution::Quantile(p);
    // Solves F(x) = p as G(x) = G(a) + p S. With G(a) = 0.2 and p = 0.5 the inner law is asked for
    // its 0.6 quantile.
    const double q = inner_->Quantile(static_cast<double>(Gt_ + p * mass_));
    // Rounding may put q slightly below a, outside the support, so it is raised to a; an infinite
    // answer passes unchanged.
    return q >= kInfiniteBound ? q : Max(q, own_);
}
