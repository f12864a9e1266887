/*
 * Holds a level and a sample size and passes them to the exact Rényi functions of LimitLaws. Both
 * are stored as doubles, and the size is cut to an int only at evaluation.
 */
#include "distributions/DReni1RenyiExact.h"

#include "core/TextUtils.h"
#include "distributions/LimitLaws.h"

#include <climits>

namespace {

// Guards the two-element arrays: with any other index, getters answer 0 and setters do nothing.
bool HasIndex(int i) { return i == 0 || i == 1; }

// n truncated toward zero, kept within int (a cast out of range is undefined).
int SampleSize(double n) {
    // NaN also fails this comparison and becomes 0; 10.9 passes both tests and gives 10.
    if (!(n > INT_MIN)) return n < 0 ? INT_MIN : 0;
    if (n >= INT_MAX) return INT_MAX;
    return static_cast<int>(n);
}

}  // namespace

// The values are stored first because ParameterValid reads the members, not the arguments. NaN
// fails its comparisons and so is replaced too.
DReni1::DReni1(double a, int aEstimated, double n, int nEstimated) : values_{a, n}, estimated_{aEstimated, nEstimated} {
    if (!ParameterValid(0)) values_[0] = kDefaultLevel;
    if (!ParameterValid(1)) values_[1] = kDefaultSize;
}

Distribution* DReni1::Clone() const { return new DReni1(values_[0], estimated_[0], values_[1], estimated_[1]); }

std::string DReni1::GetName(int) const { return "Реньи точное"; }

std::string DReni1::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", values_[0]) + "," + FormatDouble("%6.4", values_[1]) + ")";
}

double DReni1::GetParameter(int i) const { return HasIndex(i) ? values_[i] : 0; }

// Unlike the constructor, this keeps an invalid value; ParameterValid reports it.
void DReni1::SetParameter(int i, double value) {
    if (HasIndex(i)) values_[i] = value;
}

int DReni1::GetParameterKind(int i) const { return HasIndex(i) ? kShapeKind : 0; }
int DReni1::GetEstimated(int i) const { return HasIndex(i) ? estimated_[i] : 0; }

void DReni1::SetEstimated(int i, int flag) {
    if (HasIndex(i)) estimated_[i] = flag;
}

int DReni1::ParameterValid(int i) const {
    // Both ends are excluded, so 0 and 1 are invalid levels.
    if (i == 0) return values_[0] > 0 && values_[0] < 1 ? 1 : 0;
    // A size below 1 truncates to an empty sample, which has no law.
    if (i == 1) return values_[1] >= 1 ? 1 : 0;
    return 0;
}

int DReni1::GetDomainKind() const { return kPositiveHalfLine; }
int DReni1::GetParameterCount() const { return 2; }
double DReni1::GetLowerBound() const { return 0; }
// Truncation makes the result constant in the size between integers: 10 and 10.9 give the same
// value.
double DReni1::Cdf(double x) const { return RenyiExactCdf(x, SampleSize(values_[1]), values_[0]); }
double DReni1::Density(double) const { return 0; }
double DReni1::DensityDx(double) const { return 0; }
double DReni1::DensityDx2(double) const { return 0; }
// Uses the same truncated size as Cdf, so both describe one sample.
double DReni1::Survival(double x) const { return RenyiExactSides(x, SampleSize(values_[1]), values_[0]).upper; }
