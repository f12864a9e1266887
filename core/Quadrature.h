#pragma once
// Integration of real functions over a finite interval: a composite Simpson
// rule (10 to 160 subintervals) for smooth integrands, and an open Romberg
// scheme after the substitution x = lo + t², for integrands with an
// integrable singularity at the lower bound. All working storage is local to
// the call: integrations may run on any thread and may nest.

#include "core/FunctionRef.h"

// Status codes of IntegrateSimpson (and of the integrals built on it).
constexpr int kQuadratureMet = 0;       // the tolerance was met
constexpr int kQuadratureNotMet = 1;    // not met after the last refinement
constexpr int kQuadratureNoInterval = 2;  // empty, reversed or unbounded interval

// f(t).
using SimpsonIntegrand = FunctionRef<double(double)>;

// f(p, q, t): the Romberg scheme passes p and q through.
using RombergIntegrand = FunctionRef<double(double, double, double)>;

// Writes the integral of f over [a, b] to *out and a status to *out_status.
// The estimate with 10, 20, 40, 80, 160 subintervals is refined until two in a
// row differ by less than eps (absolute); every integrand value is reused, so
// f is evaluated at most 161 times. b < a (or a bound that does not compare)
// logs "Левая граница больше правой" and leaves *out as it was; b = a gives 0;
// both give status 2, as does a bound that is not finite (out untouched).
// eps <= 0 logs "Заданная точность = присвоено 0.0" and runs all five passes.
void IntegrateSimpson(double* out, double a, double b, double eps, SimpsonIntegrand f, int* status);

// Stage n (1, 2, ...) of the extended midpoint rule for the integral of
// f(p, q, lo + u²)·2u over u in [0, √(hi - lo)]; stage n >= 2 adds 2·3^(n-2)
// points and refines *estimate, which the caller keeps between stages.
// Returns the new estimate. Never evaluates f at lo.
double MidpointSqrtRule(RombergIntegrand f, double p, double q, double lo, double hi, int n,
                        double* estimate);

using RombergRefinement = double (*)(RombergIntegrand, double, double, double, double, int, double*);

// Relative tolerance of the Romberg scheme, for every p and q. A stricter
// one for small shapes (1e-18) asks for a correction below a few units of the
// last place, which is rounding noise: it only runs all 17 stages (3^16
// evaluations, seconds) for a less accurate result.
constexpr double kRombergTolerance = 1e-15;
constexpr int kRombergMaxStages = 17;

// The integral of f over [lo, hi]: the refinement stages 1, 2, ... (at most
// 17) extrapolated to step 0 over their last six values, until the last
// correction is within the relative tolerance; otherwise the last
// extrapolation. hi = lo gives 0, hi < lo the negated integral over [hi, lo],
// and a bound that is not finite NaN.
double RombergOpen(RombergIntegrand f, double p, double q, double lo, double hi,
                   RombergRefinement refine = MidpointSqrtRule);

// Neville's polynomial through the n points (xs[i], ys[i]) (distinct xs),
// evaluated at x into *y, with its last correction into *dy.
void PolynomialExtrapolate(const double* xs, const double* ys, int n, double x, double* y, double* dy);
