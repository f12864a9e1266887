#include "distributions/DRight.h"

#include "core/SmallNumerics.h"
#include "core/TextUtils.h"

// With Q = G(b): F(x) = G(x) / Q and f(x) = g(x) / Q up to b. A parameter of
// the inner law moves both G(x) and G(b); the point b moves G(b) at the rate
// g(b). The formulas below are these quotients differentiated, in extended
// precision because Q may be small.

DRight::DRight(Distribution* inner, double b, int estimated) : TruncatedLaw(inner, b, estimated, false) {
    SetCode("DRight");
}

Distribution* DRight::Clone() const { return new DRight(inner_->Clone(), own_, ownEstimated_); }

std::string DRight::GetText() const { return WrappedTextWithOwn("Right"); }

std::string DRight::GetName(int shortForm) const {
    return (shortForm != 0 ? "Усеч.спр. " : "Усечённое справа ") + inner_->GetName(shortForm);
}

std::string DRight::GetDescription(int shortForm) const {
    return (shortForm != 0 ? "Усеч.спр. (" : "Усечённое справа (") + FormatDouble("%3.2", own_) + ") " +
           inner_->GetDescription(shortForm);
}

int DRight::GetParameterKind(int i) const { return IsInner(i) ? inner_->GetParameterKind(i) : kRightCutKind; }

int DRight::GetDomainKind() const {
    const int inner = inner_->GetDomainKind();
    return inner == kPositiveHalfLine || inner == kInterval ? kInterval : kNegativeHalfLine;
}

double DRight::GetLowerBound() const { return inner_->GetLowerBound(); }
double DRight::GetUpperBound() const { return Min(inner_->GetUpperBound(), own_); }

double DRight::GetParameterLowerBound(int i) const {
    return IsInner(i) ? inner_->GetParameterLowerBound(i) : -kInfiniteBound;
}

double DRight::GetParameterUpperBound(int i) const { return IsInner(i) ? inner_->GetParameterUpperBound(i) : own_; }

double DRight::Cdf(double x) const {
    if (x > own_) return 1;
    if (Empty()) return x < own_ ? 0 : 1;
    return static_cast<double>(inner_->CheckedCdf(x) / mass_);
}

double DRight::CdfDerivative(int i, double x) const {
    if (x > own_ || Empty()) return 0;
    const long double Q = mass_;
    if (!IsInner(i)) return static_cast<double>(-inner_->CheckedCdf(x) * gt_ / (Q * Q));
    return static_cast<double>(inner_->CdfDerivative(i, x) / Q -
                               inner_->Cdf(x) * static_cast<long double>(inner_->CdfDerivative(i, own_)) / (Q * Q));
}

namespace {

// The second derivative of H(x) / G(b) by two parameters, where H is G or g
// of the inner law and Hi, Hj, Hij its derivatives at x; Gib, Gjb, Gijb are
// the derivatives of G(b) (g(b), g_i(b), g'(b) when the parameter is b).
long double SecondOfQuotient(long double H, long double Hi, long double Hj, long double Hij, long double Gib,
                             long double Gjb, long double Gijb, long double Q) {
    return Hij / Q - (Hi * Gjb + Hj * Gib + H * Gijb) / (Q * Q) + 2 * H * Gib * Gjb / (Q * Q * Q);
}

}  // namespace

double DRight::CdfSecondDerivative(int i, int j, double x) const {
    if (x > own_ || Empty()) return 0;
    const double b = own_;
    const long double G = inner_->Cdf(x);
    if (IsInner(i) && IsInner(j))
        return static_cast<double>(SecondOfQuotient(
            G, inner_->CdfDerivative(i, x), inner_->CdfDerivative(j, x), inner_->CdfSecondDerivative(i, j, x),
            inner_->CdfDerivative(i, b), inner_->CdfDerivative(j, b), inner_->CdfSecondDerivative(i, j, b), mass_));
    if (IsInner(i) || IsInner(j)) {
        // b does not enter G(x): its own derivatives at x are 0.
        const int k = IsInner(i) ? i : j;
        return static_cast<double>(SecondOfQuotient(G, inner_->CdfDerivative(k, x), 0, 0, inner_->CdfDerivative(k, b),
                                                    gt_, inner_->DensityDerivative(k, b), mass_));
    }
    return static_cast<double>(SecondOfQuotient(G, 0, 0, 0, gt_, gt_, g1t_, mass_));
}

double DRight::Density(double x) const {
    if (x > own_ || Empty()) return 0;
    return static_cast<double>(inner_->CheckedDensity(x) / mass_);
}

double DRight::DensityDerivative(int i, double x) const {
    if (x > own_ || Empty()) return 0;
    const long double Q = mass_;
    const long double g = inner_->CheckedDensity(x);
    if (!IsInner(i)) return static_cast<double>(-g * gt_ / (Q * Q));
    return static_cast<double>(inner_->DensityDerivative(i, x) / Q - g * inner_->CdfDerivative(i, own_) / (Q * Q));
}

double DRight::DensitySecondDerivative(int i, int j, double x) const {
    if (x > own_ || Empty()) return 0;
    const double b = own_;
    const long double g = inner_->CheckedDensity(x);
    if (IsInner(i) && IsInner(j))
        return static_cast<double>(SecondOfQuotient(g, inner_->DensityDerivative(i, x), inner_->DensityDerivative(j, x),
                                                    inner_->DensitySecondDerivative(i, j, x),
                                                    inner_->CdfDerivative(i, b), inner_->CdfDerivative(j, b),
                                                    inner_->CdfSecondDerivative(i, j, b), mass_));
    if (IsInner(i) || IsInner(j)) {
        const int k = IsInner(i) ? i : j;
        return static_cast<double>(SecondOfQuotient(g, inner_->DensityDerivative(k, x), 0, 0,
                                                    inner_->CdfDerivative(k, b), gt_, inner_->DensityDerivative(k, b),
                                                    mass_));
    }
    return static_cast<double>(SecondOfQuotient(g, 0, 0, 0, gt_, gt_, g1t_, mass_));
}

double DRight::DensityDx(double x) const {
    if (x > own_ || Empty()) return 0;
    return static_cast<double>(inner_->DensityDx(x) / mass_);
}

// The slope at b itself is answered as 0, like the slope of the slope.
double DRight::DensityDxDerivative(int i, double x) const {
    if (x >= own_ || Empty()) return 0;
    const long double Q = mass_;
    const long double g1 = inner_->DensityDx(x);
    if (!IsInner(i)) return static_cast<double>(-g1 * gt_ / (Q * Q));
    return static_cast<double>(inner_->DensityDxDerivative(i, x) / Q - g1 * inner_->CdfDerivative(i, own_) / (Q * Q));
}

double DRight::DensityDx2(double x) const {
    if (x >= own_ || Empty()) return 0;
    return static_cast<double>(inner_->DensityDx2(x) / mass_);
}

double DRight::Quantile(double p) const {
    if (!InvertsInner() || !(p > 0) || p >= 1) return Distribution::Quantile(p);
    const double q = inner_->Quantile(static_cast<double>(p * mass_));
    return q <= -kInfiniteBound ? q : Min(q, own_);
}
