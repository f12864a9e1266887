#pragma once
// The power of a test from two simulated samples of its statistic: the
// critical values are empirical quantiles of the sample under H0, the
// power is the weighted share of the sample under H1 in the critical
// region. A value equal to the upper critical value rejects H0; one equal
// to the lower critical value does not. Each returns a share in [0, 1]
// (0 for an H1 sample without weight). O(n) per call, no allocation.

class Sample;

namespace simui {

// Q0(1 - alpha) and above.
double UpperTailShare(double alpha, const Sample& h0, const Sample& h1);
// Below Q0(alpha).
double LowerTailShare(double alpha, const Sample& h0, const Sample& h1);
// Both tails at alpha / 2.
double TwoTailShare(double alpha, const Sample& h0, const Sample& h1);

}  // namespace simui
