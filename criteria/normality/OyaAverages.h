#pragma once
// Oya's averages of spacing ratios over the order statistics, shared by his
// T12 and its modified form:
//   T1 = Σ_{i<j<k} (x(k) - x(j))/(x(k) - x(i)) / C(n, 3),
//   T2 = Σ_{i<j<k<l} (x(k) - x(j))/(x(l) - x(i)) / C(n, 4).
// Each sum is taken over the outer pair of indices only: for (i, k) the
// inner sum over j is (k - i - 1)·(x(k) - x(i)) less the sum of x(j) - x(i),
// and for (i, l) the inner sum over j < k is Σ_t (2t - m - 1)·(x(i+t) - x(i)),
// m = l - i - 1, both kept as running sums while the outer index grows. O(n²)
// in place of O(n³) and O(n⁴), the same value up to rounding (about 1e-13
// relative; the terms are differences from x(i), so a shift of the sample
// costs no digits).

class Sample;

enum class OyaAverages {
    Computed,
    // Three equal values: a triple with x(k) = x(i), the statistic is 0.
    Tied,
    // Fewer than four records: no quadruple to average over.
    TooFew,
    // The thread's task was asked to stop (StopPoll): no value.
    Stopped,
};

OyaAverages OyaT1T2Averages(const Sample& sample, double& T1, double& T2);

// Z1² + Z2², Z1 = (T1 - 0.5)/σ₁, Z2 = (T2 - 0.298746)/σ₂.
double OyaT12(double T1, double T2, double variance1, double variance2);
