/*
 * Puts a range check in front of T3's RoundToMultiple, so values close to an active bound keep
 * their value. Each bound has a value and a state; the own parameter indices 0, 1 and 2 stand for
 * step, left and right throughout the accessors, and the states hang on indices 1 and 2.
 */
#include "transforms/T4MultipleRange.h"

#include "core/TextUtils.h"
#include "transforms/T3Multiple.h"
#include "transforms/TransformApply.h"

double RoundToMultipleInRange(double x, double h, double left, int leftActive, double right,
                              int rightActive) {
    // A value less than half a step from an active bound, or beyond it, is returned as is. With h
    // = 2 and an active left bound of 1, 1.9 stays 1.9, while 2.4 goes on and becomes 2.
    if (leftActive == 1 && left + h / 2 > x) return x;
    if (rightActive == 1 && x > right - h / 2) return x;
    return RoundToMultiple(x, h);
}

TMultipleRange::TMultipleRange(Transform* inner, double step, double left, int leftActive, double right,
                               int rightActive)
    : TWrapper(inner), step_(step), left_(left), leftActive_(leftActive), right_(right),
      rightActive_(rightActive) {
    SetClassCode("T4");
}

Transform* TMultipleRange::Clone() const {
    return new TMultipleRange(CloneInner(), step_, left_, leftActive_, right_, rightActive_);
}

// This numbering must match SetOwnParam, OwnKind and the state methods. It differs from the
// constructor's order, where each state follows its bound.
double TMultipleRange::OwnParam(int j) const {
    switch (j) {
        case 0: return step_;
        case 1: return left_;
        case 2: return right_;
        default: return 0;
    }
}

void TMultipleRange::SetOwnParam(int j, double value) {
    switch (j) {
        case 0: step_ = value; break;
        case 1: left_ = value; break;
        case 2: right_ = value; break;
        default: break;
    }
}

int TMultipleRange::OwnKind(int j) const {
    switch (j) {
        case 0: return KindStep;
        case 1: return KindLeftBound;
        case 2: return KindRightBound;
        default: return 0;
    }
}

int TMultipleRange::OwnState(int j) const {
    switch (j) {
        case 1: return leftActive_;
        case 2: return rightActive_;
        default: return 0;
    }
}

// The step has no state, so index 0 is ignored, as is any index above 2.
void TMultipleRange::SetOwnState(int j, int state) {
    if (j == 1) leftActive_ = state;
    if (j == 2) rightActive_ = state;
}

const char* TMultipleRange::OwnName(int brief) const {
    return brief != 0 ? "Кратн.инт." : "Кратности интервал";
}

std::string TMultipleRange::ToText() const {
    SetDecimalPoint();
    return std::string(Code()) + "(" + InnerText() + "," + ToString(step_) + "," + ToString(left_) +
           (leftActive_ != 0 ? "?" : "") + "," + ToString(right_) + (rightActive_ != 0 ? "?" : "") + ")";
}

std::string TMultipleRange::Description(int brief) const {
    return MultipleDescription(InnerDescription(brief), Inner() != nullptr, step_, brief);
}

bool TMultipleRange::Apply(Sample* sample) const {
    // The inner transform goes first, so the bounds are compared with already transformed values.
    ApplyInner(sample);
    if (step_ == 0) return true;
    const double h = step_, a = left_, b = right_;
    const int aActive = leftActive_, bActive = rightActive_;
    RoundRecords(sample, [=](double x) { return RoundToMultipleInRange(x, h, a, aActive, b, bActive); });
    return true;
}
