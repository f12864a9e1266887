#pragma once
// The quantile of the standard normal law. Free functions without state: safe
// on any thread.

#include <cstddef>

// x with Phi(x) = p, for 0 < p < 1: -inf at p = 0, +inf at p = 1, NaN
// outside [0, 1].
double NormalQuantile(double p);

// The same x given q = p - 0.5 and r = min(p, 1 - p), each as exactly as the
// caller has it, so that a caller whose p is itself a rounded sum (the
// half-normal law's (1 + p) / 2) loses none of its tail digits.
double NormalQuantile(double q, double r);

// out[i] = NormalQuantile(q[i], r[i]) for i < n, to the bit, at a fraction
// of n single calls' time. out overlaps neither q nor r.
void NormalQuantiles(const double* q, const double* r, double* out, std::size_t n);
