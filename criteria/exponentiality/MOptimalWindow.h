#pragma once
// The half-width m of the m-spacings x(min(k + m, n)) - x(max(k - m, 1)) of
// the two m-optimal entropy tests, by the record count: 1 up to 6, then 2,
// 3, 4, 5, 6, 7, 8 above 6, 8, 18, 29, 39, 100, 150, and 9 above 200.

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
