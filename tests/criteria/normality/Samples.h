#pragma once
// The samples of the normality tests.

#include <cmath>
#include <vector>

namespace normtest {

// The worked samples of the moment tests.
inline const std::vector<double> kP = {1, 2, 3, 4, 5};
inline const std::vector<double> kQ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline const std::vector<double> kR = {2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 4.9, 3.7, 6.2, 1.5, 3.0};

// Two random samples, in the order drawn (numpy default_rng(20261216):
// normal(10, 2, 15) and gamma(3, 1.5, 40), rounded to three decimals).
inline const std::vector<double> kA = {8.5,   11.229, 5.498, 9.387, 10.54, 9.727,  11.404, 11.59,
                                       8.449, 12.082, 9.678, 10.103, 7.263, 11.612, 13.216};
inline const std::vector<double> kB = {
    1.982, 0.497, 7.539, 1.329, 2.321, 17.584, 5.224, 3.919, 2.699, 6.345, 6.649, 3.458, 1.487, 2.608,
    3.909, 0.959, 6.465, 6.771, 1.837, 4.212, 3.084, 2.735, 6.971, 1.228, 5.259, 1.493, 5.309, 6.965,
    2.95,  3,     9.345, 1.346, 2.646, 1.841, 10.47, 4.019, 1.914, 3.686, 1.964, 4.702};

// frac(iφ) + frac(i√2) + frac(i√3), i = 1 … count: a long deterministic sample
// that R and numpy rebuild bit for bit.
inline std::vector<double> FracSum(int count) {
    std::vector<double> x;
    for (int i = 1; i <= count; ++i) {
        double s = 0;
        for (double c : {0.6180339887498949, 1.4142135623730951, 1.7320508075688772}) {
            const double v = i * c;
            s += v - std::floor(v);
        }
        x.push_back(s);
    }
    return x;
}

inline std::vector<double> Prefix(const std::vector<double>& x, int n) { return {x.begin(), x.begin() + n}; }

}  // namespace normtest
