/*
 * Turns an inner law into the law of its variable times s: arguments are divided by s on the way
 * in, while quantiles, finite bounds and grouping points are multiplied by s on the way out.
 * IsInner splits the parameter indexes: the inner law answers for its own, and derivatives by the
 * scale follow from the chain rule. The mapping keeps its order only for a positive s, so the
 * constructor replaces a scale that is not.
 */
#include "distributions/DScale.h"

#include <cmath>

#include "core/TextUtils.h"

namespace {

// NaN fails this comparison just as 0 and negative values do, so it takes the fallback too; a test
// written as s <= 0 would let it through.
double AdmissibleScale(double s) { return s > 0 ? s : 0.9; }

// The infinity markers of an inner quantile that could not be bracketed stay
// markers.
double Scaled(double q, double s) {
    // A scale of 0.5 would halve the marker kInfiniteBound, and a caller comparing with it would
    // then read a finite quantile.
    if (q <= -kInfiniteBound || q >= kInfiniteBound) return q;
    return q * s;
}

}  // namespace

DScale::DScale(Distribution* inner, double scale, int estimated)
    : WrapperWithParameter(inner, AdmissibleScale(scale), estimated) {
    SetCode("DScale");
}

Distribution* DScale::Clone() const { return new DScale(inner_->Clone(), own_, ownEstimated_); }

std::string DScale::GetText() const { return WrappedTextWithOwn("Scale"); }

std::string DScale::GetName(int shortForm) const { return inner_->GetName(shortForm); }

std::string DScale::GetDescription(int shortForm) const {
    if (shortForm == 0) return inner_->GetDescription(0) + " с масштабом " + FormatDouble("%6.4", own_);
    std::string d = inner_->GetDescription(shortForm);
    // The scale joins the inner law's bracketed list: a text ending in "(2)" comes to end in
    // "(2,s)", with the formatted scale for s.
    if (!d.empty() && d.back() == ')') {
        d.pop_back();
        return d + "," + FormatDouble("%6.4", own_) + ")";
    }
    return d + " с масш. " + FormatDouble("%6.4", own_);
}

int DScale::GetParameterKind(int i) const {
    if (IsInner(i)) return inner_->GetParameterKind(i);
    // The inner bound is read before scaling, so the value of s does not affect the kind: an inner
    // upper bound of 1 gives kBoundedScaleKind even at s = 500.
    return inner_->GetUpperBound() >= 100 ? kScaleKind : kBoundedScaleKind;
}

int DScale::ParameterValid(int i) const {
    if (IsInner(i)) return inner_->ParameterValid(i);
    // Stricter than the constructor: a scale of 1e-10 is kept there as it stands but is reported
    // here as not valid.
    return own_ > 1e-8 ? 1 : 0;
}

int DScale::GetDomainKind() const { return inner_->GetDomainKind(); }

double DScale::GetLowerBound() const {
    const double L = inner_->GetLowerBound();
    return L <= -kInfiniteBound ? -kInfiniteBound : L * own_;
}

double DScale::GetUpperBound() const {
    const double U = inner_->GetUpperBound();
    return U >= kInfiniteBound ? kInfiniteBound : U * own_;
}

double DScale::GetParameterLowerBound(int i) const { return IsInner(i) ? inner_->GetParameterLowerBound(i) : 1e-20; }

double DScale::GetParameterUpperBound(int i) const {
    return IsInner(i) ? inner_->GetParameterUpperBound(i) : kInfiniteBound;
}

// With y = x / s: F = G(y), f = g(y) / s; a derivative by s brings the factor
// -y / s from dy/ds besides the powers of 1/s.

double DScale::Cdf(double x) const { return inner_->Cdf(x / own_); }
double DScale::CheckedCdf(double x) const { return inner_->CheckedCdf(x / own_); }
double DScale::Survival(double x) const { return inner_->Survival(x / own_); }

double DScale::CdfDerivative(int i, double x) const {
    const double s = own_;
    const double y = x / s;
    return IsInner(i) ? inner_->CdfDerivative(i, y) : -y * inner_->CheckedDensity(y) / s;
}

double DScale::CdfSecondDerivative(int i, int j, double x) const {
    const double s = own_;
    const double y = x / s;
    if (IsInner(i) && IsInner(j)) return inner_->CdfSecondDerivative(i, j, y);
    // The inner density's derivative by the inner parameter, times dy/ds. For x = 6 and s = 2, y
    // is 3 and the factor is -1.5.
    if (IsInner(i) || IsInner(j)) return -y * inner_->DensityDerivative(IsInner(i) ? i : j, y) / s;
    return y * (2 * inner_->CheckedDensity(y) + y * inner_->DensityDx(y)) / (s * s);
}

double DScale::Density(double x) const { return inner_->CheckedDensity(x / own_) / own_; }

double DScale::DensityDerivative(int i, double x) const {
    const double s = own_;
    const double y = x / s;
    if (IsInner(i)) return inner_->DensityDerivative(i, y) / s;
    return -(inner_->CheckedDensity(y) + y * inner_->DensityDx(y)) / (s * s);
}

double DScale::DensitySecondDerivative(int i, int j, double x) const {
    const double s = own_;
    const double y = x / s;
    if (IsInner(i) && IsInner(j)) return inner_->DensitySecondDerivative(i, j, y) / s;
    if (IsInner(i) || IsInner(j)) {
        const int k = IsInner(i) ? i : j;
        return -(inner_->DensityDerivative(k, y) + y * inner_->DensityDxDerivative(k, y)) / (s * s);
    }
    // This is -(g + y g') / s² differentiated by s once more: the power of s gives 2g + 2y g', the
    // change of y gives 2y g' + y² g'', all over s³.
    return (2 * inner_->CheckedDensity(y) + 4 * y * inner_->DensityDx(y) + y * y * inner_->DensityDx2(y)) / (s * s * s);
}

double DScale::DensityDx(double x) const {
    const double s = own_;
    return inner_->DensityDx(x / s) / (s * s);
}

double DScale::DensityDxDerivative(int i, double x) const {
    const double s = own_;
    const double y = x / s;
    if (IsInner(i)) return inner_->DensityDxDerivative(i, y) / (s * s);
    return -(2 * inner_->DensityDx(y) + y * inner_->DensityDx2(y)) / (s * s * s);
}

double DScale::DensityDx2(double x) const {
    const double s = own_;
    return inner_->DensityDx2(x / s) / (s * s * s);
}

int DScale::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    // Bits already in the mask are kept, so when a shift wraps this scale the inner law sees both
    // the shift bit and the scale bit.
    return inner_->HasOptimalGrouping(boundaryCount, estimatedMask | (ownEstimated_ != 0 ? kScaleEstimated : 0));
}

// Every law gives its points on its own scale, the Weibull law included, so
// the points are multiplied by s whatever the inner law is.
double DScale::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return inner_->OptimalGroupingPoint(k, boundaryCount, estimatedMask | (ownEstimated_ != 0 ? kScaleEstimated : 0)) *
           own_;
}

double DScale::Quantile(double p) const {
    // The negated test also catches a NaN probability, which gets the lower bound.
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    return Scaled(inner_->Quantile(p), own_);
}

void DScale::RandomValues(double* out, std::size_t n) { RandomValuesByInversion(out, n); }

void DScale::QuantileValues(const double* p, double* out, std::size_t n) const {
    // The block path lacks the end tests that Quantile makes, so it is taken only when the whole
    // block passes this check.
    if (!AllInsideUnit(p, n)) {
        Distribution::QuantileValues(p, out, n);
        return;
    }
    QuantileValuesInside(p, out, n);
}

void DScale::QuantileValuesInside(const double* p, double* out, std::size_t n) const {
    inner_->QuantileValuesInside(p, out, n);
    const double s = own_;
    for (std::size_t i = 0; i < n; ++i) {
        const double q = out[i];
        // The same rule as Scaled, applied in place over the inner quantiles; NaN fails the
        // comparison and is left as it is.
        out[i] = std::fabs(q) < kInfiniteBound ? q * s : q;
    }
}
