#pragma once
// The constant tables of the tabled Shapiro-Wilk test and of its normalised
// form, rows for n = 8 … 50.

inline constexpr int kShapiroWilkFirstSize = 8;
inline constexpr int kShapiroWilkLastSize = 50;

// Row n - 8: a(n, 1) ≥ a(n, 2) ≥ … ≥ a(n, ⌊n/2⌋), four decimals, zeros after;
// a(n, i) weighs x(n + 1 - i) - x(i).
extern const double ShapiroWilkCoefficientTable[43][25];

// Row n - 8: γ, δ, ε of z = γ + δ·ln((W - ε)/(1 - W)).
extern const double ShapiroWilkNormalizingTable[43][3];

// The row of coefficients for n, or null when the tables have none.
const double* ShapiroWilkTabledCoefficients(int n);
