// Wald-Wolfowitz tests (serial correlation of the ranks, of the values in a
// circle, and the runs about the median), Bartels' rank von Neumann ratio
// and Cochran's comparison of the means of the two halves.
#include <cmath>
#include <cstdint>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

double WaldWolfowitzRank(const double* x, int n) {
    Buffer<std::int32_t> rank(static_cast<std::size_t>(n));
    RanksInRecordedOrder(x, n, rank.data());
    const double c = (n + 1) * 0.5;
    double s = 0;
    for (int i = 0; i + 1 < n; ++i) s += (rank[i] - c) * (rank[i + 1] - c);
    const double dn = n;
    const double v = dn * dn * (dn + 1) * (dn - 3) * (5 * dn + 6) / 720;
    // The small-sample correction is part of the statistic the tables hold,
    // so it is added to the mark of a variance that is not positive too.
    return (v > 0 ? s / std::sqrt(v) : kNotStandardised) + 1.1216 * std::pow(dn, -0.523);
}

double WaldWolfowitzParam(const double* x, int n) {
    if (n < 3) return kStatisticNotComputed;
    // The statistic does not change when a constant is added to the data
    // (the circular product moves by the same amount under every
    // permutation); from the deviations, its fourth power sums keep their
    // digits.
    double mean = 0;
    for (int i = 0; i < n; ++i) mean += x[i];
    mean /= n;
    double r = (x[n - 1] - mean) * (x[0] - mean), s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean, d2 = d * d;
        if (i + 1 < n) r += d * (x[i + 1] - mean);
        s1 += d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    const double dn = n;
    const double e = (s1 * s1 - s2) / (dn - 1);
    const double v = (s2 * s2 - s4) / (dn - 1) +
                     (s1 * s1 * s1 * s1 - 4 * s1 * s1 * s2 + 4 * s1 * s3 + s2 * s2 - 2 * s4) / ((dn - 1) * (dn - 2)) -
                     e * e;
    return v > 0 ? (r - e) / std::sqrt(v) : kNotStandardised;
}

double Bartels(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    Buffer<std::int32_t> rank(static_cast<std::size_t>(n));
    RanksInRecordedOrder(x, n, rank.data());
    std::int64_t squares = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const std::int64_t d = rank[i] - rank[i + 1];
        squares += d * d;
    }
    // The ranks are a permutation of 1..n: their squared deviations from
    // (n + 1)/2 add up to n(n² - 1)/12.
    const double dn = n;
    const double b = static_cast<double>(squares) / (dn * (dn * dn - 1) / 12);
    return (b - 2) / std::sqrt(20 / (5 * dn + 7));
}

double Cochran(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    const int h = n / 2;
    double mean = 0;
    for (int i = 0; i < n; ++i) mean += x[i];
    mean /= n;
    double first = 0, second = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        const double d = x[i] - mean;
        (i < h ? first : second) += d;
        squares += d * d;
    }
    const double variance = squares / (n - 1);
    if (!(variance > 0)) return kStatisticNotComputed;
    const double difference = first / h - second / (n - h);
    return static_cast<double>(h) * (n - h) / n * difference * difference / variance;
}

double WaldWolfowitzSerial(const double* x, int n) {
    const double m = Median(x, n);
    // The group sizes as the data split them: with ties at the median they
    // differ from n/2.
    int above = 0, runs = 1;
    for (int i = 0; i < n; ++i) {
        above += x[i] >= m;
        if (i + 1 < n) runs += (x[i] >= m) != (x[i + 1] >= m);
    }
    const double n1 = above, n2 = n - above, dn = n;
    if (n1 == 0 || n2 == 0) return kStatisticNotComputed;
    const double e = 2 * n1 * n2 / dn + 1;
    const double v = 2 * n1 * n2 * (2 * n1 * n2 - dn) / (dn * dn * (dn - 1));
    return v > 0 ? (runs - e) / std::sqrt(v) : kStatisticNotComputed;
}

}  // namespace randomness
