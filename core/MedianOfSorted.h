#pragma once
// The median of values already in ascending order, for the statistics that
// sort a sample anyway and then measure from its middle.
#include <cstddef>

// The middle value for odd n, the mean of the two middle ones for even n;
// n >= 1. The mean is halved after the sum, as every caller's tables were
// simulated with.
inline double MedianOfSorted(const double* sorted, std::size_t n) {
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}
