/*
 * Gives the transform base class its neutral defaults and lets a wrapper present its inner
 * transform and itself as one parameter list. Derived classes set their code in the constructor
 * and override what they need; ToText and AllParamsValid then work through the virtual accessors.
 * TWrapper sends low indices to the inner transform and shifts the rest down to its Own...
 * methods, so wrappers can be nested.
 */
#include "transforms/Transform.h"

#include <cstring>

#include "core/TextUtils.h"

Transform::Transform() { std::memset(code_, 0, sizeof code_); }

// Inside a destructor the call resolves to Transform::Release, even for a derived object. Derived
// classes must free what they own in their own destructors, as TWrapper does.
Transform::~Transform() { Release(); }

void Transform::Release() {}

Transform* Transform::Clone() const { return nullptr; }

void Transform::SetClassCode(const char* code) {
    // Clearing the whole buffer and copying at most size - 1 characters keeps the code terminated.
    // A longer code is cut, and null leaves it empty.
    std::memset(code_, 0, sizeof code_);
    if (code != nullptr) std::strncpy(code_, code, sizeof code_ - 1);
}

std::string Transform::ToText() const {
    SetDecimalPoint();
    std::string text = code_;
    text += '(';
    const int n = ParamCount();
    for (int i = 0; i < n; ++i) {
        text += ToString(GetParam(i));
        // Two parameters a and b, of which only b has a nonzero state, are written as code(a,b?).
        if (GetParamState(i) != 0) text += '?';
        if (i + 1 < n) text += ',';
    }
    text += ')';
    return text;
}

std::string Transform::Name(int) const { return std::string(); }
std::string Transform::Description(int) const { return std::string(); }
double Transform::GetParam(int) const { return 0; }
void Transform::SetParam(int, double) {}
int Transform::ParamKind(int) const { return 0; }
int Transform::GetParamState(int) const { return 0; }
void Transform::SetParamState(int, int) {}
// A class with parameters must override this, or AllParamsValid reports 0. Without parameters the
// loop there has nothing to test and the answer is 1.
int Transform::ParamValid(int) const { return 0; }

int Transform::AllParamsValid() const {
    const int n = ParamCount();
    for (int i = 0; i < n; ++i)
        if (ParamValid(i) == 0) return 0;
    return 1;
}

int Transform::DomainKind() const { return 0; }
int Transform::ParamCount() const { return 0; }
double Transform::LowerBound() const { return -1e100; }
double Transform::UpperBound() const { return 1e100; }
double Transform::ParamLowerBound() const { return -1e100; }
double Transform::ParamUpperBound() const { return 1e100; }
bool Transform::Apply(Sample*) const { return true; }

// Several kinds share one text, so a kind cannot be recovered from its name.
std::string Transform::KindName(int kind) {
    switch (kind) {
        case 1:
        case 64:
        case 128: return "сдвига";
        case 2:
        case 256: return "масштаба";
        case 4: return "усечения слева";
        case 8: return "усечения справа";
        case 16: return "смеси";
        case 32: return "формы";
        case KindStart: return "начало";
        case KindEnd: return "конец";
        case KindMeanShift: return "сдвига среднего";
        case KindLinear: return "масштаб линейной составляющей";
        case KindQuadratic: return "масштаб квадратичной составляющей";
        case KindPeriodic: return "масштаб периодической составляющей";
        case KindPeriods: return "число периодов";
        case KindPhase: return "фаза";
        case KindScaleShift: return "сдвиг масштаба";
        case KindDigits: return "порядок значимости";
        case KindStep: return "порядок кратности";
        default: return "?";
    }
}

std::string Transform::StateName(int state) {
    switch (state) {
        case 0: return "фиксирован";
        case 1: return "оценивается";
        default: return "?";
    }
}

std::string Transform::ParamKindText(const Transform& transform, int i) {
    return KindName(transform.ParamKind(i));
}

std::string Transform::ParamStateText(const Transform& transform, int i) {
    return StateName(transform.GetParamState(i));
}

TWrapper::~TWrapper() { delete inner_; }

std::string TWrapper::Name(int brief) const {
    std::string name = OwnName(brief);
    if (inner_ != nullptr) {
        name += NameSeparator();
        name += inner_->Name(brief);
    }
    return name;
}

// With a 14-parameter trend inside T2, indices 0 to 13 go to the trend and 14 becomes own index 0,
// the digits. The inner pointer is used without a null test, so InnerCount must be 0 when there is
// no inner transform. The other indexed methods split the same way.
double TWrapper::GetParam(int i) const {
    if (i < 0) return 0;
    const int n = InnerCount();
    if (i < n) return inner_->GetParam(i);
    return OwnParam(i - n);
}

void TWrapper::SetParam(int i, double value) {
    if (i < 0) return;
    const int n = InnerCount();
    if (i < n)
        inner_->SetParam(i, value);
    else
        SetOwnParam(i - n, value);
}

int TWrapper::ParamKind(int i) const {
    if (i < 0) return 0;
    const int n = InnerCount();
    if (i < n) return inner_->ParamKind(i);
    return OwnKind(i - n);
}

int TWrapper::GetParamState(int i) const {
    if (i < 0) return 0;
    const int n = InnerCount();
    if (i < n) return inner_->GetParamState(i);
    return OwnState(i - n);
}

void TWrapper::SetParamState(int i, int state) {
    if (i < 0) return;
    const int n = InnerCount();
    if (i < n)
        inner_->SetParamState(i, state);
    else
        SetOwnState(i - n, state);
}

int TWrapper::ParamValid(int i) const {
    // A negative index counts as valid here, although the other getters answer 0 for it.
    if (i < 0) return 1;
    const int n = InnerCount();
    if (i < n) return inner_->ParamValid(i);
    return OwnValid(i - n);
}

// Counts add up through nesting: T3 around T2 around a trend has 14 + 1 + 1 = 16, with the step
// last.
int TWrapper::ParamCount() const { return InnerCount() + OwnCount(); }

// By default own parameters have state 0 and setting a state is ignored; a wrapper that stores
// states has to override both.
int TWrapper::OwnState(int) const { return 0; }
void TWrapper::SetOwnState(int, int) {}
