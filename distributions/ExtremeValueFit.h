#pragma once
// The maximum likelihood of the laws of the minimum and of the maximum under
// a shift and a scale, which D15 and D16 answer (distributions/DirectFit.h).

#include "distributions/DirectFit.h"

namespace directfit {

// The law of the maximum in u = sign·x (sign -1 for the law of the minimum).
// Scale with the location free: the root of the profile equation
// s = mean u - sum u e^(-u/s) / sum e^(-u/s); with the location fixed at mu:
// the root of sum z (1 - e^(-z)) = N, z = (u - mu)/s. Location given the
// scale: mu = -s ln(mean e^(-u/s)). Exponents are taken from the smallest u.
// The law of the minimum also takes values censored on the right: a value
// censored at x adds its survival e^(-e^(-z)) (the log-Weibull law's), so
// it enters the sums of e^(-u/s) but neither N nor the mean of u, which are
// the exact values', and the equations keep their form.
bool ExtremeValueEstimate(const FitRecords& sample, Distribution& law, double sign, bool censoredTaken);

}  // namespace directfit
