#pragma once
// Ascending sort of doubles without data-dependent branches, for the small
// samples of a simulation: random data make a comparison sort's branches
// unpredictable, and at n = 100 their misses cost more than the comparisons.
#include <cstddef>

// Sorts a[0..n) ascending. Values must be ordered by < (no NaN); equal values
// keep no particular order. n up to kBranchlessSortMax uses scratch on the
// stack and allocates nothing; above it std::sort.
void SortAscending(double* a, std::size_t n);

inline constexpr std::size_t kBranchlessSortMax = 1024;
