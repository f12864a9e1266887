#pragma once
// The m-spacings x(min(k + m, n)) - x(max(k - m, 1)) of the entropy
// criteria, and their half-width m by the record count where a criterion
// takes the optimal one: 1 up to 6, then 2, 3, 4, 5, 6, 7, 8 above 6, 8, 18,
// 29, 39, 100, 150, and 9 above 200.
//
// The entropy estimates on these spacings (normality's SpacingEntropy,
// uniformity's EntropyWindows, exponentiality's Ebrahimi and Crzcgorzewski)
// each keep their own sum of logarithms: exponentiality sums single
// logarithms, the other two running products renormalised at different
// points, and one sum for all would move their statistics in the last bits.

#include <algorithm>

inline int MOptimalWindow(int n) {
    if (n > 200) return 9;
    if (n > 150) return 8;
    if (n > 100) return 7;
    if (n > 39) return 6;
    if (n > 29) return 5;
    if (n > 18) return 4;
    if (n > 8) return 3;
    if (n > 6) return 2;
    return 1;
}

// The m-spacing at k = 1..n, the ends clamped apart; x(i) reads order
// statistic i.
template <class Ordered>
double MSpacing(const Ordered& x, int k, int m, int n) {
    return x(std::min(k + m, n)) - x(std::max(k - m, 1));
}

// c(k)·m, what the m-spacing at k spans in the weighted estimate: 1 at the
// first m (not k), 2m inside, n - k + 1 at the last m; the first test wins.
inline int MSpacingWeight(int k, int m, int n) {
    if (k <= m) return 1;
    if (k <= n - m) return 2 * m;
    return n - k + 1;
}
