#pragma once
// Chi-square tail probabilities for the estimation engine, self-contained:
// its own log-gamma, regularised incomplete gamma ratio and, above 1000
// degrees of freedom, the Peizer-Pratt normal approximation. Problems are
// reported through a fault code, never thrown. No state: safe on any thread.
//
// Fault codes:
//   0  computed normally
//   11 more than 1000 degrees of freedom and x >= 1: normal approximation
//   30 degrees of freedom not greater than 0 (or NaN); result -1
//   32 x < 0 (or NaN); result -1
//
// "upper" selects the tail: non-zero for P(X > x), 0 for P(X <= x).

constexpr int kChiSquareApproximated = 11;
constexpr int kChiSquareBadDegrees = 30;
constexpr int kChiSquareBadStatistic = 32;

double ChiSquareProbability(double x, int upper, double df, int* fault);

// The regularised P(p, x) = γ(p, x)/Γ(p), or Q(p, x) = 1 - P(p, x) when upper
// is non-zero; lgp must be ln Γ(p). Q is 0 when it falls below about 1e-74,
// and for x = +inf.
double IncompleteGammaRatio(double x, int upper, double p, double lgp, int* fault);

// ln Γ(x) for x > 0, by Stirling's series after shifting x up to 7 or more.
double LogGammaStirling(double x);

// g(y) = (1 - y² + 2y·ln y)/(1 - y)², with g(1) = 0 and g(1/y) = -g(y).
double PeizerPrattG(double y);

// The standard normal P(Z > z) when upper is non-zero, P(Z < z) otherwise.
double NormalTail(double z, int upper);
