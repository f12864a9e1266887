#pragma once
// The expected values of the standard normal order statistics that
// Shapiro and Francia's W' weighs the ordered sample with, rows n = 2 … 50.

inline constexpr int kExpectedNormalOrderFirstSize = 2;
inline constexpr int kExpectedNormalOrderLastSize = 50;

// Row n - 2: e(n, 1) > e(n, 2) > … > e(n, ⌊n/2⌋) > 0, e(n, j) the expectation
// of the j-th largest of n values, five decimals, zeros after.
extern const double ExpectedNormalOrderStatistics[49][25];

// The row for n, or null when the table has none.
const double* ExpectedNormalOrderStatisticsRow(int n);
