#pragma once
// Incomplete beta integrals between bounds with their log moments, and the
// derivatives of the incomplete beta integral B_x(p, q) and of the lower
// incomplete gamma integral γ(a, x) by their shape parameters, by quadrature
// (core/Quadrature.h). Near 0, where t^(p-1) or t^(a-1) may be singular,
// the first terms of a power series are integrated exactly and only the
// smooth remainder goes to the Simpson rule. No state: safe on any thread.
//
// The functions with an out parameter write a status: the worst of their
// Simpson calls (kQuadratureMet, kQuadratureNotMet, kQuadratureNoInterval), or
// kQuadratureMet when a closed form or the Romberg scheme gave the value. eps
// is the absolute tolerance handed to the Simpson rule (shared out among the
// pieces where the integral is computed in pieces).

// ∫_lo^hi t^(p-1)(1-t)^(q-1) dt, for 0 <= lo <= hi <= 1 (the integrand is 0
// outside [0, 1]).
void BetaIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status);

// The same integral with the weight ln t and (ln t)².
void BetaLogIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status);
void BetaLogSquareIntegral(double* out, double lo, double hi, double p, double q, double eps, int* status);

// Derivatives of B_x(p, q) for 0 <= x <= 1: by p (weight ln t), twice by p
// ((ln t)²), by q (ln(1-t)), twice by q ((ln(1-t))²), by p and q
// (ln t·ln(1-t)). 0 for x <= 0; the complete derivatives of B(p, q) for
// x >= 1.
double IncompleteBetaDerivP(double x, double p, double q);
double IncompleteBetaDerivPP(double x, double p, double q);
double IncompleteBetaDerivQ(double x, double p, double q);
double IncompleteBetaDerivQQ(double x, double p, double q);
double IncompleteBetaDerivPQ(double x, double p, double q);

// ∂γ(a, x)/∂a and ∂²γ(a, x)/∂a² for a > 0: 0 for x <= 0, Γ'(a) and Γ''(a)
// for x = +inf.
double IncompleteGammaDerivA(double x, double a);
double IncompleteGammaDerivAA(double x, double a);

// ∫_0^x t^(a-1) e^(-t) ln t dt and the same with (ln t)². x <= 0 gives 0 with
// status kQuadratureNoInterval.
void GammaLogIntegral(double* out, double a, double x, double eps, int* status);
void GammaLogSquareIntegral(double* out, double a, double x, double eps, int* status);

// The integrands t^(a-1)·e^(-t)·ln t and t^(a-1)·e^(-t)·(ln t)². At t = 0
// they return 0, and log "bl1gam: arg = zero and parametr < 1." (or bl2gam)
// when a < 1; at t < 0 they log "bl1gam: arg lt zero" (or bl2gam) and
// return 0.
double bl1gam(double t, double a);
double bl2gam(double t, double a);
