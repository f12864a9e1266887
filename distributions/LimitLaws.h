#pragma once
// Distribution functions of the limit (null) laws of goodness-of-fit
// statistics, as free functions: the criteria and the estimation engine call
// them directly, the laws of test statistics wrap them. No state, nothing
// allocated: safe on any thread.
//
// Method and accuracy (absolute, in the value of the distribution function):
// - KolmogorovCdf: 1 + 2 Σ (-1)^k exp(-2k²x²), terms down to 1e-7; about
//   1e-7. 0 below x = 0.2 (the law is below 1e-12 there).
// - CensoredKolmogorovCdf: the series over all integers k of
//   (-1)^k exp(-2k²x²) (Φ(u_k + a) - Φ(u_k - a)), stopped when two doubled
//   terms in a row differ by at most 1e-6; about 1e-6.
// - CramerMisesLimitCdf: Anderson and Darling's series in the Bessel
//   functions K_1/4, terms down to 1e-12; about 1e-10. 0 below S = 0.0025
//   (the law is below 1e-20 there), 1 from S = 2.48 on (1 - a1 is 1.1e-6
//   there).
// - AndersonDarlingLimitCdf: Anderson and Darling's series of integrals,
//   each integral by Simpson pieces of width 0.1 to 1e-12; about 1e-10. 1
//   from S = 13.18 on (1 - a2 is 5e-7 there).
// - RenyiLimitCdf: (4/π) Σ (-1)^k/(2k+1) exp(-(2k+1)²π²/(8x²)) up to x = 3,
//   every term that moves the sum, so the small left tail holds about
//   1e-13 relative; above, the dual series 1 - 4 Σ (-1)^k Q((2k+1)x), Q the
//   normal upper tail, to full precision, so that p-values of large
//   statistics keep their digits (1 - F(6) is still 3.9e-9).
// - RenyiExactCdf: the first-passage sum, to rounding (about 1e-14
//   relative on either side) up to n = 100000; beyond, the limit law
//   2 Phi(x sqrt(n (1 - a) / a)) - 1, about 1e-3 relative in the body.

#include <cstdint>
#include <optional>

// The Kolmogorov distribution function K(x), not clamped to [0, 1].
double KolmogorovCdf(double x);

// The term k (k >= 0) of the censored Kolmogorov series at censoring level t.
double CensoredKolmogorovTerm(double x, int k, double t);
// The limit law of the Kolmogorov statistic of a sample censored at level t
// (0 < t <= 1); 0 for any other t. Not clamped above.
double CensoredKolmogorovCdf(double x, double t);

// exp(-z) (I_-1/4(z) - I_1/4(z)) by the power series of both functions.
double BesselQuarterDifference(double z);
// The limit law a1 of n times the omega-square (Cramer-von Mises-Smirnov)
// statistic, kept within [0, 1].
double CramerMisesLimitCdf(double S);

// ∫_0^∞ exp(A/(y² + 1) - B(y² + 1)) dy, for B > 0.
double AndersonDarlingIntegral(double A, double B);
// The limit law a2 of the Anderson-Darling statistic. Not clamped.
double AndersonDarlingLimitCdf(double S);

// (-1)^k / (2k + 1) exp(-(2k + 1)² π² / (8x²)).
double RenyiLimitTerm(double x, int k);
// The limit law of Rényi's statistic (the law of the largest absolute value
// of a Brownian motion on [0, 1]).
double RenyiLimitCdf(double x);

// The binomial coefficient C(n, r) by C(n, 1) = n (also for r < 1) and
// C(n, r) = C(n, r - 1) (n - r + 1) / r; empty when the value leaves the
// 64-bit range.
std::optional<std::uint64_t> BinomialCoefficient64(std::int64_t r, std::int64_t n);
// The exact law of Rényi's statistic for a uniform sample of size n,
// R = sup over t <= a of (t - F_n(t)) / (1 - t), 0 < a < 1 (Rényi's relative
// deviation sup (F_n - F) / F over F >= 1 - a has the same law). With
// t_r = (x + r/n) / (1 + x), the line F_n = (1 + x) t - x is first crossed at
// level r with probability C(n, r) x / (1 + x) t_r^(r-1) (1 - t_r)^(n-r);
// P(R <= x) is 1 less the crossings at the levels r < M = ((1 + x) a - x) n,
// so 1 from x = a / (1 - a) on, and 0 for x <= 0 or n < 1.
struct RenyiSides {
    double lower;  // P(R <= x)
    double upper;  // P(R > x)
};
RenyiSides RenyiExactSides(double x, int n, double a);
double RenyiExactCdf(double x, int n, double a);
