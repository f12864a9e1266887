/*
 * Rounds bounds to multiples of a step once the inner transform has run. RoundToMultiple does the
 * arithmetic for one value, and T4 uses it and MultipleDescription as well, so a change to either
 * affects both transforms.
 */
#include "transforms/T3Multiple.h"

#include <cmath>

#include "core/TextUtils.h"
#include "transforms/TransformApply.h"

double RoundToMultiple(double x, double h) {
    const double r = std::fmod(x, h);
    // fmod keeps the sign of x, hence the absolute values. With h = 5, 7 leaves 2 and drops to 5;
    // 8 leaves 3 and rises by 2 to 10; -8 leaves -3 and moves to -10.
    if (std::fabs(r) <= h / 2) return x - r;
    return x + (h - std::fabs(r)) * (r > 0 ? 1 : -1);
}

std::string MultipleDescription(const std::string& d, bool hasInner, double step, int brief) {
    const std::string h = ToString(step);
    if (brief != 0) {
        if (!d.empty() && d.back() == ')') return d.substr(0, d.size() - 1) + "," + h + ")";
        if (hasInner) return d + " кратн. " + h;
        return " кратн. " + h;
    }
    if (hasInner) return d + " кратных " + h;
    return "Кратных " + h;
}

TMultiple::TMultiple(Transform* inner, double step) : TWrapper(inner), step_(step) { SetClassCode("T3"); }

Transform* TMultiple::Clone() const { return new TMultiple(CloneInner(), step_); }

const char* TMultiple::OwnName(int brief) const { return brief != 0 ? "Кратн." : "Кратности"; }

std::string TMultiple::ToText() const {
    SetDecimalPoint();
    return std::string(Code()) + "(" + InnerText() + "," + ToString(step_) + ")";
}

std::string TMultiple::Description(int brief) const {
    return MultipleDescription(InnerDescription(brief), Inner() != nullptr, step_, brief);
}

bool TMultiple::Apply(Sample* sample) const {
    ApplyInner(sample);
    // fmod by zero gives NaN, which would replace the bounds.
    if (step_ == 0) return true;
    const double h = step_;
    RoundRecords(sample, [h](double x) { return RoundToMultiple(x, h); });
    return true;
}
