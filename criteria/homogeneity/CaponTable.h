#pragma once
// Capon's scores: the expected squares of the normal order statistics,
// t(r, N) = E[Z_(r:N)^2], to two decimals for N = 6 .. 20, and the two
// forms of Capon's statistic that sum them.

#include "params/ParametersSet.h"

inline constexpr int kCaponMinN = 6, kCaponMaxN = 20;

// t(r, N) for 1 <= r <= N and 6 <= N <= 20; 0 outside the table.
double CaponScore(int r, int n);

// H = sum over the smaller sample's ranks (mid-ranks truncated) of t(r, N),
// of entries 0 and 1 of the request; standardised, (H - m) / sqrt(V) with
// V = m n / (N - 1) (sum_r t(r, N)^2 / N - 1). -1e100 for fewer than two
// samples, an empty one, N outside the table, or V not positive.
double CaponStatistic(const ParametersSet& request, bool standardised);
