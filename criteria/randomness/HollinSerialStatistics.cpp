// Hollin's signed-rank tests of serial dependence at lag 1, and the two
// serial tests of the runs above and below the median (their number and the
// longest one).
#include <cmath>
#include <cstdint>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// sum over l of sign((x[l] - m)(x[l-1] - m))·q[l]·q[l-1], q the ranks of the
// absolute deviations from the median m. A product smaller than 1e-7 of the
// largest squared deviation (or not a number) has sign 0: relative, so that
// the units of the data do not decide which neighbours sit at the median.
std::int64_t SignedRankSum(const double* x, int n) {
    const double m = Median(x, n);
    Buffer<double> deviation(static_cast<std::size_t>(n));
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        deviation[i] = std::fabs(x[i] - m);
        largest = std::fmax(largest, deviation[i] * deviation[i]);
    }
    Buffer<std::int32_t> rank(static_cast<std::size_t>(n));
    RanksInRecordedOrder(deviation.data(), n, rank.data());
    const double tolerance = 1e-7 * largest;
    std::int64_t g = 0;
    for (int l = 1; l < n; ++l) {
        const double p = (x[l] - m) * (x[l - 1] - m);
        const int sign = std::fabs(p) >= tolerance && p != 0 ? (p > 0 ? 1 : -1) : 0;
        g += sign * static_cast<std::int64_t>(rank[l]) * rank[l - 1];
    }
    return g;
}

// H(n) by brackets of n, from n = 5 on.
double HollinNormaliser(int n) {
    return n < 10    ? 10.11
           : n < 20  ? 36.95
           : n < 50  ? 140.62
           : n < 100 ? 851.62
           : n < 200 ? 3370
           : n < 400 ? 13407
                     : 53480;
}

struct MedianRuns {
    int count;
    int longest;
};

// Runs of observations on one side of the median; a value equal to it lies
// above.
MedianRuns RunsAboutMedian(const double* x, int n) {
    const double m = Median(x, n);
    MedianRuns r{1, 1};
    int length = 1;
    for (int i = 1; i < n; ++i) {
        if ((x[i] >= m) == (x[i - 1] >= m)) {
            ++length;
        } else {
            ++r.count;
            length = 1;
        }
        r.longest = length > r.longest ? length : r.longest;
    }
    return r;
}

}  // namespace

double Hollin(const double* x, int n) {
    // No normaliser below five observations.
    if (n < 5) return kStatisticNotComputed;
    return static_cast<double>(SignedRankSum(x, n)) / ((n - 1) * HollinNormaliser(n));
}

double HollinMod(const double* x, int n) {
    if (n < 2) return kStatisticNotComputed;
    const double dn = n;
    return 2.9992 * static_cast<double>(SignedRankSum(x, n)) / (std::sqrt(dn) * (dn + 1) * (dn - 1)) +
           std::pow(dn, -0.5853);
}

double Serial1(const double* x, int n) { return RunsAboutMedian(x, n).count; }

double Serial2(const double* x, int n) { return RunsAboutMedian(x, n).longest; }

}  // namespace randomness
