#pragma once

#include "distributions/WrappedLaw.h"

// The common ground of DLeft and DRight: the truncation point t is the
// parameter after the inner law's, and the inner law's distribution
// function, density and slope at t, which enter every formula, are kept from
// one parameter change to the next. They are refreshed when a parameter is
// set, not on first use, so that several threads may read the law at once.
// A law changed directly on its inner law needs a SetParameter through the
// wrapper (or a new wrapper) to see the change.
//
// A truncation that leaves no probability (mass S(a), the inner law's upper
// tail, or G(b) not above 0) gives an empty law: ParameterValid of t is 0, the distribution function
// steps from 0 to 1 at t, and the densities and every derivative are 0.
class TruncatedLaw : public WrapperWithParameter {
public:
    void SetParameter(int i, double value) override;
    int ParameterValid(int i) const override;

protected:
    // left: the mass kept is the upper tail S(t); otherwise G(t).
    TruncatedLaw(Distribution* inner, double t, int estimated, bool left);

    bool Empty() const { return !(mass_ > 0); }
    // Whether the inner law's quantile serves this law's: while the mass kept
    // is at least 1/64, as G's rounding enters F divided by the mass.
    bool InvertsInner() const { return mass_ >= 1.0L / 64; }

    // At t, from the inner law: G, the checked density g and its slope g'.
    long double Gt_ = 0;
    long double gt_ = 0;
    long double g1t_ = 0;
    long double mass_ = 0;

private:
    void Refresh();

    bool left_;
};
