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
//   Shift(Scale(Weibull)), Scale(Weibull): shape and/or scale over the
//                               fixed shift (0 without one); the
//                               shape is the root of the profile likelihood
//                               equation by safeguarded Newton steps, to
//                               1e-14 relative (about 6 steps)
//   These two, and the law of the minimum below, also from values censored
//   on the right beside exact ones: a censored value adds its survival to
//   the likelihood, which leaves the equations one-dimensional (the total
//   excess, or the power sums, over every value; the count and the mean of
//   ln y, or of x, over the exact ones).
//   Ln(Shift(Scale(normal))), the log-normal law's class, and that under a
//   fixed Shift:                mean and root mean square deviation of
//                               ln(x - threshold), either or both
//   Shift(Scale(Laplace)):      weighted median (the midpoint of the two
//                               middle values when the weight splits evenly)
//                               and mean absolute deviation, either or both
//   Shift(Scale(min/max extreme value)): the scale by safeguarded Newton
//                               steps on its profile equation (or its own
//                               equation at a fixed location), the location
//                               in closed form; either or both
//   Shift(Scale(gamma)) over a fixed shift, Scale(gamma): the shape by
//                               safeguarded Newton steps on its equation in
//                               the digamma function, the scale = mean / k;
//                               either or both
//   Shift(Scale(logistic)):     Newton steps with halving in two parameters
//                               (one when the other is fixed) from the
//                               median and the quartiles, to about 1e-16
//   Shift(Scale(Cauchy)):       the same for both or for the scale alone;
//                               not taken when the steps do not converge or
//                               end where the Hessian is not negative
//                               definite, nor for the location alone (the
//                               likelihood can have several maxima)
//
// Each standard law solves its own equations beside its class
// (Distribution::DirectMaximumLikelihood, distributions/DirectFit.h); here
// the chains of shift, scale and logarithm around it are recognised.
// Laws are recognised by their exact classes, not by name: anything else,
// an estimated threshold, values at or below a fixed threshold, or data
// that leave no spread, are not taken. The median and the quartiles come
// from the sample's order of values, which is checked against the records
// as it is walked. Nothing is allocated; a few passes over the records per
// step.

class Distribution;
class Sample;

// True when the law was recognised and its estimated parameters were set
// to the maximum of the likelihood of the sample, every record of which
// must be exact (or, for the exponential, Weibull and minimum extreme value
// laws, censored on the right, when pointType, the likelihood's treatment of censored records as
// in LogLikelihood, is 0 or 1: their survival); false, with the law
// unchanged, otherwise.
bool DirectLikelihoodEstimate(const Sample& sample, Distribution& law, int pointType = 0);

// True when both laws are of a form DirectLikelihoodEstimate recognises,
// class for class at every level of their chains, so that one takes the
// other's parameters and flags as a copy of it would have them.
bool SameDirectlySolvedForm(const Distribution& a, const Distribution& b);
