/*
 * Turns an inner law into the law of its variable plus m: arguments have m subtracted before the
 * inner law is asked, and finite bounds, quantiles and grouping points have m added afterwards.
 * Since dy/dm = -1 for y = x - m, each derivative by the shift becomes a derivative by x with its
 * sign changed. When the inner law is exactly a DScale, the checked functions and the block
 * quantiles go past it to the law inside, and must give what the two wrappers in turn would give.
 */
#include "distributions/DShift.h"

#include <cmath>
#include <typeinfo>

#include "core/TextUtils.h"
#include "distributions/DScale.h"
#include "distributions/Guarded.h"

#include <cstring>

namespace {

// The infinity markers of an inner quantile that could not be bracketed stay
// markers.
double Moved(double q, double m) {
    // Moving a marker by a large negative shift could bring it below kInfiniteBound, where callers
    // would take it for a finite quantile.
    if (q <= -kInfiniteBound || q >= kInfiniteBound) return q;
    return q + m;
}

}  // namespace

DShift::DShift(Distribution* inner, double shift, int estimated) : WrapperWithParameter(inner, shift, estimated) {
    SetCode("DShift");
    // The exact type is compared because a class derived from DScale could override what the
    // shortcut bypasses. The null test comes first, as typeid of a dereferenced null pointer
    // throws. scaled_ points to the same object as the inner law and owns nothing, so it is valid
    // only while that object lives.
    if (inner != nullptr && typeid(*inner) == typeid(DScale)) scaled_ = static_cast<const DScale*>(inner);
}

Distribution* DShift::Clone() const { return new DShift(inner_->Clone(), own_, ownEstimated_); }

std::string DShift::GetText() const { return WrappedTextWithOwn("Shift"); }

std::string DShift::GetName(int shortForm) const { return inner_->GetName(shortForm); }

std::string DShift::GetDescription(int shortForm) const {
    if (shortForm == 0) return inner_->GetDescription(0) + " со сдвигом " + FormatDouble("%6.4", own_);
    // A shift over a scale over a law without parameters reads name(m,s).
    if (GetParameterCount() == 2 && std::strcmp(inner_->GetCode(), "DScale") == 0)
        return inner_->GetName(shortForm) + "(" + FormatDouble("%4.4", GetParameter(1)) + "," +
               FormatDouble("%4.4", GetParameter(0)) + ")";
    std::string d = inner_->GetDescription(shortForm);
    // As in DScale, the shift goes inside a closing bracket when there is one: "(2)" becomes
    // "(2,m)", with the formatted shift for m.
    if (!d.empty() && d.back() == ')') {
        d.pop_back();
        return d + "," + FormatDouble("%6.4", own_) + ")";
    }
    return d + " со сдв. " + FormatDouble("%6.4", own_);
}

int DShift::GetParameterKind(int i) const {
    if (IsInner(i)) return inner_->GetParameterKind(i);
    // The kind depends on which side of 0 the unshifted support lies: [0, 5] gives a lower
    // threshold, [-1, 1] a plain shift and [-5, 0] an upper threshold. The order matters, since
    // [0, 5] would pass the second test as well.
    if (inner_->GetLowerBound() >= 0) return kLowerThresholdKind;
    if (inner_->GetUpperBound() > 0) return kShiftKind;
    return kUpperThresholdKind;
}

int DShift::ParameterValid(int i) const { return IsInner(i) ? inner_->ParameterValid(i) : 1; }
int DShift::GetDomainKind() const { return inner_->GetDomainKind(); }

double DShift::GetLowerBound() const {
    const double L = inner_->GetLowerBound();
    return L <= -kInfiniteBound ? -kInfiniteBound : L + own_;
}

double DShift::GetUpperBound() const {
    const double U = inner_->GetUpperBound();
    return U >= kInfiniteBound ? kInfiniteBound : U + own_;
}

double DShift::GetParameterLowerBound(int i) const {
    return IsInner(i) ? inner_->GetParameterLowerBound(i) : -kInfiniteBound;
}

double DShift::GetParameterUpperBound(int i) const {
    return IsInner(i) ? inner_->GetParameterUpperBound(i) : kInfiniteBound;
}

double DShift::Cdf(double x) const { return inner_->Cdf(x - own_); }
double DShift::CheckedCdf(double x) const {
    // The scale is read from the DScale at each call, so a later change of that parameter is seen
    // here. For x = 7, m = 1 and s = 2 the innermost law is asked at 3.
    if (scaled_ != nullptr) return scaled_->Inner().CheckedCdf((x - own_) / scaled_->Own());
    return inner_->CheckedCdf(x - own_);
}
double DShift::Survival(double x) const { return inner_->Survival(x - own_); }

double DShift::CdfDerivative(int i, double x) const {
    const double y = x - own_;
    return IsInner(i) ? inner_->CdfDerivative(i, y) : -inner_->CheckedDensity(y);
}

double DShift::CdfSecondDerivative(int i, int j, double x) const {
    const double y = x - own_;
    if (IsInner(i)) return IsInner(j) ? inner_->CdfSecondDerivative(i, j, y) : -inner_->DensityDerivative(i, y);
    // Two derivatives by m change the sign twice, so the density's slope enters with a plus; a
    // mixed derivative changes it once.
    return IsInner(j) ? -inner_->DensityDerivative(j, y) : inner_->DensityDx(y);
}

double DShift::Density(double x) const { return inner_->CheckedDensity(x - own_); }

double DShift::CheckedDensity(double x) const {
    if (scaled_ != nullptr) {
        const double s = scaled_->Own();
        // The scale enters twice, in the argument and as the divisor that keeps the total
        // probability at 1, matching DScale::Density.
        const double f = scaled_->Inner().CheckedDensity((x - own_) / s) / s;
        if (fpguard::IsDensityValue(f)) [[likely]]
            return f;
    }
    return Distribution::CheckedDensity(x);
}

double DShift::DensityDerivative(int i, double x) const {
    const double y = x - own_;
    return IsInner(i) ? inner_->DensityDerivative(i, y) : -inner_->DensityDx(y);
}

double DShift::DensitySecondDerivative(int i, int j, double x) const {
    const double y = x - own_;
    if (IsInner(i)) return IsInner(j) ? inner_->DensitySecondDerivative(i, j, y) : -inner_->DensityDxDerivative(i, y);
    return IsInner(j) ? -inner_->DensityDxDerivative(j, y) : inner_->DensityDx2(y);
}

double DShift::DensityDx(double x) const { return inner_->DensityDx(x - own_); }

double DShift::DensityDxDerivative(int i, double x) const {
    const double y = x - own_;
    return IsInner(i) ? inner_->DensityDxDerivative(i, y) : -inner_->DensityDx2(y);
}

double DShift::DensityDx2(double x) const { return inner_->DensityDx2(x - own_); }

int DShift::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    // Over a DScale the call goes on through that wrapper, which adds its own bit before the
    // standard law sees the mask.
    return inner_->HasOptimalGrouping(boundaryCount, estimatedMask | (ownEstimated_ != 0 ? kShiftEstimated : 0));
}

double DShift::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    // The mask is built as in HasOptimalGrouping, so the points belong to the same case that was
    // asked about there. Over a scale a standard point t comes out as t * s + m.
    return inner_->OptimalGroupingPoint(k, boundaryCount, estimatedMask | (ownEstimated_ != 0 ? kShiftEstimated : 0)) +
           own_;
}

double DShift::Quantile(double p) const {
    // NaN fails p > 0 and so gets the lower bound, as in DScale.
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    return Moved(inner_->Quantile(p), own_);
}

void DShift::RandomValues(double* out, std::size_t n) { RandomValuesByInversion(out, n); }

void DShift::QuantileValues(const double* p, double* out, std::size_t n) const {
    // QuantileValuesInside does not test for p at the ends or outside them, so a block that fails
    // this check goes to the base version.
    if (!AllInsideUnit(p, n)) {
        Distribution::QuantileValues(p, out, n);
        return;
    }
    QuantileValuesInside(p, out, n);
}

void DShift::QuantileValuesInside(const double* p, double* out, std::size_t n) const {
    const double m = own_;
    if (scaled_ == nullptr) {
        inner_->QuantileValuesInside(p, out, n);
        for (std::size_t i = 0; i < n; ++i) {
            const double q = out[i];
            out[i] = std::fabs(q) < kInfiniteBound ? q + m : q;
        }
        return;
    }
    // DScale's pass and this one's, one after the other on each value.
    scaled_->Inner().QuantileValuesInside(p, out, n);
    const double s = scaled_->Own();
    for (std::size_t i = 0; i < n; ++i) {
        double q = out[i];
        q = std::fabs(q) < kInfiniteBound ? q * s : q;
        // The marker test is repeated because scaling may carry a finite value past
        // kInfiniteBound, and the separate passes would then leave it unmoved. Scaling must come
        // first: q = 3, s = 2, m = 1 gives 7, while moving first would give 8.
        out[i] = std::fabs(q) < kInfiniteBound ? q + m : q;
    }
}
