#pragma once
// The Shapiro-Wilk W that the three Shapiro-Wilk criteria share: the squared
// regression of the ordered sample on fixed coefficients over the sum of
// squares.

class Sample;

// W = b²/SS, b = Σ_{i=1..⌊n/2⌋} row[i-1]·(x(n+1-i) - x(i)), SS = Σ(x - x̄)²,
// each record counted once, the order statistics read as the sample holds
// them (it is sorted when made), at most 1. kStatisticNotComputed when every
// value is equal (SS = 0).
double ShapiroWilkW(const Sample& sample, const double* row);
