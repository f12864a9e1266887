#pragma once
// Maximum-likelihood estimates from exact values for the laws whose
// likelihood equations are solved directly, instead of climbing the
// log-likelihood by the direction search: the estimate the search seeks,
// to the last digits rather than to its tolerances, at a fraction of the
// cost (composite hypotheses estimate on every simulated sample).
//
//   Shift(Scale(normal)):       mean and root mean square deviation
//                               (divisor N), either or both
//   Shift(Scale(exponential)):  scale = mean excess over the fixed shift
//   Shift(Scale(Weibull)):      shape and/or scale over the fixed shift; the
//                               shape is the root of the profile likelihood
//                               equation by safeguarded Newton steps, to
//                               1e-14 relative (about 6 steps)
//
// Laws are recognised by their exact classes, not by name: anything else,
// an estimated threshold of the exponential or Weibull law, values at or
// below a fixed threshold, or data that leave no spread, are not taken.
// Nothing is allocated; two or three passes over the records per step.

class Distribution;
class Sample;

// True when the law was recognised and its estimated parameters were set
// to the maximum of the likelihood of the sample, every record of which
// must be exact; false, with the law unchanged, otherwise.
bool DirectLikelihoodEstimate(const Sample& sample, Distribution& law);
