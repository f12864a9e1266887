/*
 * Evaluates the product F = F1·F2 and its derivatives by the product rule. Owner splits a flat
 * parameter index into a component and its local index, and plain parameter calls are simply
 * forwarded there. Since each parameter occurs in one factor only, a derivative by it
 * differentiates that factor and leaves the other as it is. The density formulas are the
 * x-derivatives of F written out, so a change to one of them has to be carried through to the ones
 * derived from it.
 */
#include "distributions/DMultProduct.h"

#include "core/SmallNumerics.h"
#include "core/TextUtils.h"

DMult::DMult(Distribution* first, Distribution* second) : first_(first), second_(second) { SetCode("DMult"); }

DMult::~DMult() = default;

// Cloning both components gives the copy its own pair to own and delete.
Distribution* DMult::Clone() const { return new DMult(first_->Clone(), second_->Clone()); }

std::string DMult::GetText() const {
    SetDecimalPoint();
    return "Mult(" + first_->GetText() + "," + second_->GetText() + ")";
}

std::string DMult::GetName(int shortForm) const {
    return "Произведение: " + first_->GetName(shortForm) + " и " + second_->GetName(shortForm);
}

std::string DMult::GetDescription(int shortForm) const {
    return "Произведение: " + first_->GetDescription(shortForm) + " и " + second_->GetDescription(shortForm);
}

// With two parameters in the first law, index 1 stays 1 there and index 3 becomes the second law's
// 1. Any index past the first law's count goes to the second, so one beyond both counts reaches it
// as an out-of-range local index.
Distribution& DMult::Owner(int i, int& local) const {
    if (InFirst(i)) {
        local = i;
        return *first_;
    }
    local = i - first_->GetParameterCount();
    return *second_;
}

double DMult::GetParameter(int i) const {
    int l = 0;
    return Owner(i, l).GetParameter(l);
}

void DMult::SetParameter(int i, double value) {
    int l = 0;
    Owner(i, l).SetParameter(l, value);
}

int DMult::GetParameterKind(int i) const {
    int l = 0;
    return Owner(i, l).GetParameterKind(l);
}

int DMult::GetEstimated(int i) const {
    int l = 0;
    return Owner(i, l).GetEstimated(l);
}

void DMult::SetEstimated(int i, int flag) {
    int l = 0;
    Owner(i, l).SetEstimated(l, flag);
}

int DMult::ParameterValid(int i) const {
    int l = 0;
    return Owner(i, l).ParameterValid(l);
}

// The kind of the support of the larger variable: its lower end is finite
// when either component's is, its upper end only when both are.
int DMult::GetDomainKind() const {
    const int k1 = first_->GetDomainKind();
    const int k2 = second_->GetDomainKind();
    auto known = [](int k) { return k >= kRealLine && k <= kInterval; };
    // A kind outside the four known ones cannot be combined by its ends, so the first law's kind
    // is returned as it is.
    if (!known(k1) || !known(k2)) return k1;
    auto lowerFinite = [](int k) { return k == kPositiveHalfLine || k == kInterval; };
    auto upperFinite = [](int k) { return k == kNegativeHalfLine || k == kInterval; };
    // For a positive half-line and the real line, lower is true and upper is false, which gives
    // the positive half-line.
    const bool lower = lowerFinite(k1) || lowerFinite(k2);
    const bool upper = upperFinite(k1) && upperFinite(k2);
    if (lower && upper) return kInterval;
    if (lower) return kPositiveHalfLine;
    if (upper) return kNegativeHalfLine;
    return kRealLine;
}

int DMult::GetParameterCount() const { return first_->GetParameterCount() + second_->GetParameterCount(); }
// Below the larger lower bound one factor is 0, and so is the product; F reaches 1 only where both
// factors do. For [0, 4] and [2, 9] this gives [2, 9].
double DMult::GetLowerBound() const { return Max(first_->GetLowerBound(), second_->GetLowerBound()); }
double DMult::GetUpperBound() const { return Max(first_->GetUpperBound(), second_->GetUpperBound()); }

double DMult::GetParameterLowerBound(int i) const {
    int l = 0;
    return Owner(i, l).GetParameterLowerBound(l);
}

double DMult::GetParameterUpperBound(int i) const {
    int l = 0;
    return Owner(i, l).GetParameterUpperBound(l);
}

double DMult::Cdf(double x) const { return first_->CheckedCdf(x) * second_->CheckedCdf(x); }

double DMult::CdfDerivative(int i, double x) const {
    int l = 0;
    // In the first law the local index equals i, so Owner is needed only for the second.
    if (InFirst(i)) return first_->CdfDerivative(i, x) * second_->Cdf(x);
    Owner(i, l);
    return first_->Cdf(x) * second_->CdfDerivative(l, x);
}

// Two parameters of the same law differentiate its factor twice, with the other factor unchanged.
// One from each law gives the product of two first derivatives.
double DMult::CdfSecondDerivative(int i, int j, double x) const {
    int li = 0, lj = 0;
    Owner(i, li);
    Owner(j, lj);
    const bool fi = InFirst(i), fj = InFirst(j);
    if (fi && fj) return first_->CdfSecondDerivative(li, lj, x) * second_->Cdf(x);
    if (!fi && !fj) return first_->Cdf(x) * second_->CdfSecondDerivative(li, lj, x);
    // The indices may come in either order; sorting them by component here makes the result
    // symmetric in i and j.
    const int k = fi ? li : lj;  // the index in the first component
    const int l = fi ? lj : li;  // the index in the second
    return first_->CdfDerivative(k, x) * second_->CdfDerivative(l, x);
}

// f = f1·F2 + F1·f2. With f1 = 0.2, F2 = 0.8, F1 = 0.5 and f2 = 0.1 this is 0.16 + 0.05 = 0.21.
double DMult::Density(double x) const {
    return first_->Density(x) * second_->Cdf(x) + first_->Cdf(x) * second_->Density(x);
}

// Both terms of the density contain the owner's parameter, one through its density and the other
// through its distribution function, so both are differentiated.
double DMult::DensityDerivative(int i, double x) const {
    int l = 0;
    Owner(i, l);
    if (InFirst(i))
        return first_->DensityDerivative(l, x) * second_->Cdf(x) + first_->CdfDerivative(l, x) * second_->Density(x);
    return first_->Density(x) * second_->CdfDerivative(l, x) + first_->Cdf(x) * second_->DensityDerivative(l, x);
}

double DMult::DensitySecondDerivative(int i, int j, double x) const {
    int li = 0, lj = 0;
    Owner(i, li);
    Owner(j, lj);
    const bool fi = InFirst(i), fj = InFirst(j);
    if (fi && fj)
        return first_->DensitySecondDerivative(li, lj, x) * second_->Cdf(x) +
               first_->CdfSecondDerivative(li, lj, x) * second_->Density(x);
    if (!fi && !fj)
        return first_->Density(x) * second_->CdfSecondDerivative(li, lj, x) +
               first_->Cdf(x) * second_->DensitySecondDerivative(li, lj, x);
    // With one parameter in each law, each term of the density has both of its factors
    // differentiated once.
    const int k = fi ? li : lj;
    const int l = fi ? lj : li;
    return first_->DensityDerivative(k, x) * second_->CdfDerivative(l, x) +
           first_->CdfDerivative(k, x) * second_->DensityDerivative(l, x);
}

// Differentiating f1·F2 and F1·f2 each yields one f1·f2, hence the factor 2.
double DMult::DensityDx(double x) const {
    return first_->DensityDx(x) * second_->Cdf(x) + 2 * first_->Density(x) * second_->Density(x) +
           first_->Cdf(x) * second_->DensityDx(x);
}

// The three terms of DensityDx, with the owner's factor in each replaced by its parameter
// derivative.
double DMult::DensityDxDerivative(int i, double x) const {
    int l = 0;
    Owner(i, l);
    if (InFirst(i))
        return first_->DensityDxDerivative(l, x) * second_->Cdf(x) +
               2 * first_->DensityDerivative(l, x) * second_->Density(x) +
               first_->CdfDerivative(l, x) * second_->DensityDx(x);
    return first_->DensityDx(x) * second_->CdfDerivative(l, x) +
           2 * first_->Density(x) * second_->DensityDerivative(l, x) +
           first_->Cdf(x) * second_->DensityDxDerivative(l, x);
}

// The third x-derivative of F1·F2, which is why the coefficients are 1, 3, 3, 1.
double DMult::DensityDx2(double x) const {
    return first_->DensityDx2(x) * second_->Cdf(x) + 3 * first_->DensityDx(x) * second_->Density(x) +
           3 * first_->Density(x) * second_->DensityDx(x) + first_->Cdf(x) * second_->DensityDx2(x);
}

// The base class and both components each receive the same pointer.
void DMult::SetLogConfig(LogConfig* config) {
    Distribution::SetLogConfig(config);
    first_->SetLogConfig(config);
    second_->SetLogConfig(config);
}
