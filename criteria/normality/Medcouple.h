#pragma once
// The medcouple of Brys, Hubert and Struyf, a robust measure of skewness: the
// median of the kernel
//   h(u, l) = ((u - med) - (med - l)) / (u - l)
// over every pair of a value u ≥ med and a value l ≤ med of the sequence,
// med its median. A pair of two values equal to med takes
// Sign(p - 1 - j - k) instead, j and k the places of u and l in the
// ascending lists of the p values ≥ med and the q values ≤ med.
//
// Computed without the p·q kernel values: the kernel is monotone in u and in
// l, so the values of a rank are found by the weighted-median search over
// the rows of the sorted kernel matrix (Johnson and Mizoguchi; Brys, Hubert
// and Struyf 2004), O(m log m) time and O(m) memory. The tied block, whose
// rule is not monotone, enters as its counts of +1, 0 and -1 placed in a
// monotone order: only the multiset of the kernel values decides a median.
// The result is one kernel value, or the mean of two, as computed by the
// formula above; a kernel that rounding makes non-monotone by an ulp can move
// the result by about as much.

// The medcouple of m ≥ 1 values given in ascending order; 0 for one value.
// The values are only read.
double BrysHubertStruyfMeasure(const double* ascending, int m);

