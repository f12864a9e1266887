/*
 * Evaluates a two-component mixture by asking both owned laws and blending their answers as
 * w·first + (1 - w)·second. Calls that take a parameter index go through Route, which turns the
 * flat index into an owner and a local index. The parameter derivatives share two templates,
 * FirstOrder and SecondOrder, and each public method only passes lambdas naming the component
 * function to use. The weight belongs to this object, while the other parameter values and flags
 * live in the components.
 */
#include "distributions/DMixtMixture.h"

#include "core/SmallNumerics.h"
#include "core/TextUtils.h"

namespace {

// Route returns these values as a plain int, and every switch below treats kWeight as its default
// case.
enum Owner { kFirst = 0, kSecond = 1, kWeight = 2 };

}  // namespace

// The weight is stored as given, even outside [0, 1]; ParameterValid is where its range is tested.
DMixt::DMixt(Distribution* first, Distribution* second, double w, int wEstimated, int mode)
    : first_(first), second_(second), w_(w), wEstimated_(wEstimated), mode_(mode) {
    SetCode("DMixt");
}

DMixt::~DMixt() = default;

// Both components are cloned too, so the copy shares no law with the original and each object
// deletes its own pair.
Distribution* DMixt::Clone() const { return new DMixt(first_->Clone(), second_->Clone(), w_, wEstimated_, mode_); }

std::string DMixt::GetText() const {
    SetDecimalPoint();
    std::string text = "Mixt(" + first_->GetText() + "," + second_->GetText() + "," + FormatDouble("%.18", w_);
    // A trailing question mark after the weight marks it as estimated.
    if (wEstimated_ != 0) text += '?';
    return text + ")";
}

std::string DMixt::GetName(int shortForm) const {
    return "Смесь: " + first_->GetName(shortForm) + " и " + second_->GetName(shortForm);
}

// The components always give their short description.
std::string DMixt::GetDescription(int) const {
    return "{" + FormatDouble("%3.2", w_) + "x" + first_->GetDescription(1) + "}" + "," + "{" +
           FormatDouble("%3.2", 1 - w_) + "x" + second_->GetDescription(1) + "}";
}

// The counts are read from the components on each call, so a component that is itself composite is
// indexed correctly. With m1 = 2 and m2 = 3, index 1 is the first law's 1, index 4 is the second
// law's 2, and index 5 is the weight.
int DMixt::Route(int i, int& local) const {
    const int m1 = first_->GetParameterCount();
    const int m2 = second_->GetParameterCount();
    if (i < m1) {
        local = i;
        return kFirst;
    }
    if (i < m1 + m2) {
        local = i - m1;
        return kSecond;
    }
    local = 0;
    return kWeight;
}

double DMixt::GetParameter(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->GetParameter(l);
        case kSecond:
            return second_->GetParameter(l);
        default:
            return w_;
    }
}

// No range check happens here; a caller that needs a valid weight asks ParameterValid afterwards.
void DMixt::SetParameter(int i, double value) {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            first_->SetParameter(l, value);
            break;
        case kSecond:
            second_->SetParameter(l, value);
            break;
        default:
            w_ = value;
    }
}

int DMixt::GetParameterKind(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->GetParameterKind(l);
        case kSecond:
            return second_->GetParameterKind(l);
        default:
            return kMixtureWeightKind;
    }
}

int DMixt::GetEstimated(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->GetEstimated(l);
        case kSecond:
            return second_->GetEstimated(l);
        default:
            return wEstimated_;
    }
}

void DMixt::SetEstimated(int i, int flag) {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            first_->SetEstimated(l, flag);
            break;
        case kSecond:
            second_->SetEstimated(l, flag);
            break;
        default:
            wEstimated_ = flag;
    }
}

int DMixt::ParameterValid(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->ParameterValid(l);
        case kSecond:
            return second_->ParameterValid(l);
        default:
            // The conditional applies to the whole "or", so mode 1 accepts whatever the weight
            // holds. In mode 0 both ends are allowed, and a NaN weight fails the comparisons and
            // is reported invalid.
            return mode_ == 1 || (w_ >= 0 && w_ <= 1) ? 1 : 0;
    }
}

// The kind of the union of the two supports, whatever the weight is. The tests run from the widest
// case down, and the order of the two components does not matter.
int DMixt::GetDomainKind() const {
    const int k1 = first_->GetDomainKind();
    const int k2 = second_->GetDomainKind();
    auto either = [&](int a, int b) { return (k1 == a && k2 == b) || (k1 == b && k2 == a); };
    if (k1 == kRealLine || k2 == kRealLine) return kRealLine;
    if (k1 == kInterval && k2 == kInterval) return kInterval;
    // Half-lines pointing opposite ways leave neither end finite, so together they count as the
    // real line.
    if (either(kPositiveHalfLine, kNegativeHalfLine)) return kRealLine;
    if (either(kPositiveHalfLine, kInterval)) return kPositiveHalfLine;
    if (either(kNegativeHalfLine, kInterval)) return kNegativeHalfLine;
    // Among the four kinds, only two equal half-lines get this far, so either component's kind
    // would do.
    return k1;
}

int DMixt::GetParameterCount() const { return first_->GetParameterCount() + second_->GetParameterCount() + 1; }
// The bounds span both supports and ignore the weight: [0, 4] mixed with [2, 9] gives [0, 9], even
// when w is 0 or 1.
double DMixt::GetLowerBound() const { return Min(first_->GetLowerBound(), second_->GetLowerBound()); }
double DMixt::GetUpperBound() const { return Max(first_->GetUpperBound(), second_->GetUpperBound()); }

double DMixt::GetParameterLowerBound(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->GetParameterLowerBound(l);
        case kSecond:
            return second_->GetParameterLowerBound(l);
        default:
            return mode_ == 1 ? -kInfiniteBound : 0;
    }
}

double DMixt::GetParameterUpperBound(int i) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return first_->GetParameterUpperBound(l);
        case kSecond:
            return second_->GetParameterUpperBound(l);
        default:
            return mode_ == 1 ? kInfiniteBound : 1;
    }
}

double DMixt::Cdf(double x) const { return w_ * first_->CheckedCdf(x) + (1 - w_) * second_->CheckedCdf(x); }

// The mixture is linear in w, so its derivative by the weight is the difference of the two
// component values and does not contain w: values 0.8 and 0.5 give 0.3. A component's own
// parameter occurs in one term only, so that term's factor, w or 1 - w, is all that multiplies its
// derivative.
template <class ByParameter, class Plain>
double DMixt::FirstOrder(int i, double x, ByParameter byParameter, Plain plain) const {
    int l = 0;
    switch (Route(i, l)) {
        case kFirst:
            return w_ * byParameter(*first_, l, x);
        case kSecond:
            return (1 - w_) * byParameter(*second_, l, x);
        default:
            return plain(*first_, x) - plain(*second_, x);
    }
}

template <class BySecond, class ByFirst>
double DMixt::SecondOrder(int i, int j, double x, BySecond bySecond, ByFirst byFirst) const {
    int li = 0, lj = 0;
    const int oi = Route(i, li);
    const int oj = Route(j, lj);
    if (oi == kFirst && oj == kFirst) return w_ * bySecond(*first_, li, lj, x);
    if (oi == kSecond && oj == kSecond) return (1 - w_) * bySecond(*second_, li, lj, x);
    // Linear in w, so the second derivative by the weight vanishes.
    if (oi == kWeight && oj == kWeight) return 0;
    // No term of the sum holds parameters of both laws, so these mixed derivatives vanish as well.
    if (oi != kWeight && oj != kWeight) return 0;  // one parameter in each component
    // One component parameter and the weight.
    const int owner = oi == kWeight ? oj : oi;
    // The weight may come as either index, and the local index has to be taken from the other one;
    // Route sets the weight's own to 0.
    const int local = oi == kWeight ? lj : li;
    // Differentiating the factors w and 1 - w by w leaves 1 and -1, hence the minus sign for the
    // second law.
    return owner == kFirst ? byFirst(*first_, local, x) : -byFirst(*second_, local, x);
}

// The first lambda serves component parameters, the second the weight, for which the plain
// distribution functions are subtracted.
double DMixt::CdfDerivative(int i, double x) const {
    return FirstOrder(
        i, x, [](const Distribution& d, int l, double t) { return d.CdfDerivative(l, t); },
        [](const Distribution& d, double t) { return d.Cdf(t); });
}

double DMixt::CdfSecondDerivative(int i, int j, double x) const {
    return SecondOrder(
        i, j, x, [](const Distribution& d, int a, int b, double t) { return d.CdfSecondDerivative(a, b, t); },
        [](const Distribution& d, int a, double t) { return d.CdfDerivative(a, t); });
}

double DMixt::Density(double x) const { return w_ * first_->Density(x) + (1 - w_) * second_->Density(x); }

double DMixt::DensityDerivative(int i, double x) const {
    return FirstOrder(
        i, x, [](const Distribution& d, int l, double t) { return d.DensityDerivative(l, t); },
        [](const Distribution& d, double t) { return d.Density(t); });
}

// For a component parameter paired with the weight, the second lambda supplies the first
// derivative that remains once the weight is differentiated away.
double DMixt::DensitySecondDerivative(int i, int j, double x) const {
    return SecondOrder(
        i, j, x, [](const Distribution& d, int a, int b, double t) { return d.DensitySecondDerivative(a, b, t); },
        [](const Distribution& d, int a, double t) { return d.DensityDerivative(a, t); });
}

double DMixt::DensityDx(double x) const { return w_ * first_->DensityDx(x) + (1 - w_) * second_->DensityDx(x); }

double DMixt::DensityDxDerivative(int i, double x) const {
    return FirstOrder(
        i, x, [](const Distribution& d, int l, double t) { return d.DensityDxDerivative(l, t); },
        [](const Distribution& d, double t) { return d.DensityDx(t); });
}

double DMixt::DensityDx2(double x) const { return w_ * first_->DensityDx2(x) + (1 - w_) * second_->DensityDx2(x); }

// The components keep their own setting, so the same pointer goes to both as well as to the base
// class.
void DMixt::SetLogConfig(LogConfig* config) {
    Distribution::SetLogConfig(config);
    first_->SetLogConfig(config);
    second_->SetLogConfig(config);
}
