/*
 * Forwards parameter access from a wrapping law to the law it owns, and builds the text of the
 * nested expression. When wrappers are nested, each call passes down the chain one level at a
 * time. WrapperWithParameter splits the index range by the inner law's current parameter count and
 * keeps its own value and flag beside it. It does not override the kind, the bounds or the
 * validity, so a derived law that needs its own answer there must supply one.
 */
#include "distributions/WrappedLaw.h"

#include "core/TextUtils.h"

#include <charconv>

WrappedLaw::WrappedLaw(Distribution* inner) : inner_(inner) {}

WrappedLaw::~WrappedLaw() = default;

double WrappedLaw::GetParameter(int i) const { return inner_->GetParameter(i); }
void WrappedLaw::SetParameter(int i, double value) { inner_->SetParameter(i, value); }
int WrappedLaw::GetParameterKind(int i) const { return inner_->GetParameterKind(i); }
int WrappedLaw::GetEstimated(int i) const { return inner_->GetEstimated(i); }
void WrappedLaw::SetEstimated(int i, int flag) { inner_->SetEstimated(i, flag); }
int WrappedLaw::ParameterValid(int i) const { return inner_->ParameterValid(i); }
int WrappedLaw::GetParameterCount() const { return inner_->GetParameterCount(); }
double WrappedLaw::GetParameterLowerBound(int i) const { return inner_->GetParameterLowerBound(i); }
double WrappedLaw::GetParameterUpperBound(int i) const { return inner_->GetParameterUpperBound(i); }

void WrappedLaw::SetLogConfig(LogConfig* config) {
    Distribution::SetLogConfig(config);
    // The wrapper and the inner law end up sharing one config pointer, and a nested wrapper hands
    // it further down.
    if (inner_) inner_->SetLogConfig(config);
}

std::string WrappedLaw::WrappedText(const char* word) const {
    SetDecimalPoint();
    std::string text = word;
    text += '(';
    text += inner_->GetText();
    text += ')';
    return text;
}

WrapperWithParameter::WrapperWithParameter(Distribution* inner, double own, int ownEstimated)
    : WrappedLaw(inner), own_(own), ownEstimated_(ownEstimated) {}

double WrapperWithParameter::GetParameter(int i) const { return IsInner(i) ? inner_->GetParameter(i) : own_; }

void WrapperWithParameter::SetParameter(int i, double value) {
    if (IsInner(i))
        inner_->SetParameter(i, value);
    else
        own_ = value;
}

int WrapperWithParameter::GetEstimated(int i) const { return IsInner(i) ? inner_->GetEstimated(i) : ownEstimated_; }

void WrapperWithParameter::SetEstimated(int i, int flag) {
    if (IsInner(i))
        inner_->SetEstimated(i, flag);
    else
        ownEstimated_ = flag;
}

// Asked of the inner law on each call, so the own parameter's index is this count minus 1: 2 when
// the inner law has two parameters.
int WrapperWithParameter::GetParameterCount() const { return inner_->GetParameterCount() + 1; }

std::string WrapperWithParameter::WrappedTextWithOwn(const char* word) const {
    SetDecimalPoint();
    std::string text = word;
    text += '(';
    text += inner_->GetText();
    text += ',';
    text += WrappedValueText(own_);
    // Any nonzero flag adds the mark, so inner text T and own text v give word(T,v?).
    if (ownEstimated_ != 0) text += '?';
    text += ')';
    return text;
}

std::string WrappedValueText(double value) {
    // A value read back from the text must be the value written; the fixed
    // 18-decimal form loses the digits of tiny values.
    std::string text = FormatDouble("%.18", value);
    double back = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, back);
    // The whole text must be consumed and give the same double. For 1.23456789e-15 the fixed form
    // keeps only 0.000000000000001235, which reads back as another value, so the shortest form is
    // used. NaN compares unequal to itself and also goes that way.
    if (error == std::errc() && end == last && back == value) return text;
    // The shortest form of a double takes at most 24 characters, so 40 suffice and the error code
    // needs no test.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}
