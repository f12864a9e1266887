/*
 * Evaluates the law of the negated variable by calling the inner law at -x. The two tails trade
 * places, and a minus sign appears wherever the mirrored formula is differentiated an odd number
 * of times in x or comes from 1 less the inner distribution function. Quantile uses the inner
 * inversion or the base class one, as settled at construction.
 */
#include "distributions/DReflection.h"

#include "distributions/DiscreteLaw.h"

// The raw pointer is still usable in the second initializer, because the base class now owns that
// same object.
DReflection::DReflection(Distribution* inner)
    : WrappedLaw(inner), invertsInner_(inner->GetType() == 0 && dynamic_cast<const DiscreteLaw*>(inner) == nullptr) {
    SetCode("DReflection");
}

Distribution* DReflection::Clone() const { return new DReflection(inner_->Clone()); }

std::string DReflection::GetText() const { return WrappedText("Reflection"); }

std::string DReflection::GetName(int shortForm) const { return inner_->GetName(shortForm) + " отражённое"; }

std::string DReflection::GetDescription(int shortForm) const {
    return inner_->GetDescription(shortForm) + " отражённое";
}

// Mirroring swaps the two half-lines and keeps the other kinds.
int DReflection::GetDomainKind() const {
    switch (inner_->GetDomainKind()) {
        case kPositiveHalfLine:
            return kNegativeHalfLine;
        case kNegativeHalfLine:
            return kPositiveHalfLine;
        case kInterval:
            return kInterval;
        default:
            return kRealLine;
    }
}

// The ends are negated and trade places: [1, 5] becomes [-5, -1].
double DReflection::GetLowerBound() const { return -inner_->GetUpperBound(); }
double DReflection::GetUpperBound() const { return -inner_->GetLowerBound(); }

// Each tail is the inner law's other tail, taken directly rather than as
// 1 less the other side, which would lose the small one.
double DReflection::Cdf(double x) const { return inner_->CheckedSurvival(-x); }
double DReflection::Survival(double x) const { return inner_->CheckedCdf(-x); }
// The constant 1 in 1 - G(-x) drops out, leaving the minus sign.
double DReflection::CdfDerivative(int i, double x) const { return -inner_->CdfDerivative(i, -x); }
double DReflection::CdfSecondDerivative(int i, int j, double x) const { return -inner_->CdfSecondDerivative(i, j, -x); }
double DReflection::Density(double x) const { return inner_->CheckedDensity(-x); }
double DReflection::DensityDerivative(int i, double x) const { return inner_->DensityDerivative(i, -x); }
double DReflection::DensitySecondDerivative(int i, int j, double x) const {
    return inner_->DensitySecondDerivative(i, j, -x);
}
// Each derivative in x brings a factor -1, so the first changes sign and the second does not.
double DReflection::DensityDx(double x) const { return -inner_->DensityDx(-x); }
double DReflection::DensityDxDerivative(int i, double x) const { return -inner_->DensityDxDerivative(i, -x); }
double DReflection::DensityDx2(double x) const { return inner_->DensityDx2(-x); }

double DReflection::Quantile(double p) const {
    if (!invertsInner_) return Distribution::Quantile(p);
    // Written as a negation so that a NaN p also ends here.
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    // For an inner law uniform on [1, 5], p = 0.25 asks for its 0.75 quantile, 4, and returns -4.
    return -inner_->Quantile(1 - p);
}
