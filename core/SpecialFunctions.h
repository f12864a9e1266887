#pragma once
// Gamma and beta functions, their derivatives, the incomplete gamma and beta
// integrals (not normalised) and the exponential integral E_n, in double
// precision. Free functions without state: safe on any thread. None throws
// or reports an error; see each function for what it returns outside its
// domain. A NaN argument gives NaN.

// ln Γ(x) for x > 0; +inf at x = 0 and x = +inf.
double LogGamma(double x);

// Γ(x) for any real x: exp(LogGamma(x)) above 0, the reflection formula
// below. At the poles (0, -1, -2, ...) a finite number of huge magnitude.
double GammaFunction(double x);

// ψ(x) = Γ'(x)/Γ(x) for x > 0.
double Digamma(double x);

// ψ'(x) for x > 0.
double Trigamma(double x);

// Γ'(x) and Γ''(x) for x > 0.
double GammaDerivative(double x);
double GammaSecondDerivative(double x);

// B(a, b) for a, b > 0, and its first two derivatives by a. The derivatives
// by b are the same calls with the arguments swapped.
double BetaFunction(double a, double b);
double BetaDerivA(double a, double b);
double BetaSecondDerivA(double a, double b);

// γ(a, x) = ∫_0^x t^(a-1) e^(-t) dt for a > 0; 0 for x <= 0 and Γ(a) for
// x = +inf. Takes the series below x = a + 1 and the continued fraction
// from there on. Note the argument order: x first.
double LowerIncompleteGamma(double x, double a);

// The two methods of LowerIncompleteGamma, shape first. Each stops after at
// most 500 terms and then returns its last value.
double LowerIncompleteGammaSeries(double a, double x);
double LowerIncompleteGammaFraction(double a, double x);

// B_x(p, q) = ∫_0^x t^(p-1) (1-t)^(q-1) dt for p, q > 0; 0 for x <= 0 and
// B(p, q) for x >= 1.
double IncompleteBeta(double x, double p, double q);

// The continued fraction behind IncompleteBeta (at most 500 steps).
double IncompleteBetaFraction(double p, double q, double x);

// E_n(x) = ∫_1^inf e^(-xt) t^(-n) dt for n >= 0, x >= 0; +inf where the
// integral diverges (x = 0 with n = 0 or 1), 0 for n < 0 or x < 0.
double ExponentialIntegralEn(int n, double x);
