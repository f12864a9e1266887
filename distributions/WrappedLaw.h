#pragma once

// The common ground of the laws built around one other law (shift, scale,
// logarithm, reflection, truncation): the wrapper owns its inner law, asks
// it every parameter question by the same index, and hands its log
// threshold on to it.
//
// WrapperWithParameter adds one parameter of the wrapper's own after the
// inner law's: with n inner parameters, indices 0 .. n-1 reach the inner law
// and every index of n or more addresses the own parameter. The own value is
// stored exactly as passed; the sample views that derive from these classes
// rely on that.

#include "distributions/Distribution.h"

#include <cstddef>
#include <memory>
#include <string>

class WrappedLaw : public Distribution {
public:
    // Takes the inner law into its ownership; it must not be null.
    explicit WrappedLaw(Distribution* inner);
    ~WrappedLaw() override;

    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    void SetLogConfig(LogConfig* config) override;

    const Distribution& Inner() const { return *inner_; }
    Distribution& Inner() { return *inner_; }

protected:
    // word + "(" + the inner law's text + ")".
    std::string WrappedText(const char* word) const;
    // True when every p[i] is inside (0, 1). Without a branch per value: the
    // block quantiles of nested wrappers each look at every uniform.
    static bool AllInsideUnit(const double* p, std::size_t n) {
        bool inside = true;
        for (std::size_t i = 0; i < n; ++i) inside &= (p[i] > 0) & (p[i] < 1);
        return inside;
    }

    std::unique_ptr<Distribution> inner_;
};

class WrapperWithParameter : public WrappedLaw {
public:
    WrapperWithParameter(Distribution* inner, double own, int ownEstimated);

    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int GetParameterCount() const override;

    double Own() const { return own_; }
    int OwnEstimated() const { return ownEstimated_; }

protected:
    bool IsInner(int i) const { return i < inner_->GetParameterCount(); }
    // word + "(" + the inner law's text + "," + the own value + "?" when
    // estimated + ")".
    std::string WrappedTextWithOwn(const char* word) const;

    double own_;
    int ownEstimated_;
};

// The text of a parameter value: 18 digits after the point, or the shortest
// form that reads back to the same double when those lose digits.
std::string WrappedValueText(double value);
