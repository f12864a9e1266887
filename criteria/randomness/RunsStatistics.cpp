// Runs tests: the runs of the signs of the first differences (runs up and
// down), and the runs above and below the median (Ramachandran-Ranganathan's
// sum of squared lengths, the returns to zero of the cumulative sum of the
// signs).
#include <cmath>
#include <cstdint>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// Runs in the signs of the first differences. A step smaller than 1e-7 of
// the sample's range (or not a number) is flat, sign 0, and forms runs of
// its own; relative to the range, so that the units of the data do not
// decide what is flat.
int RunsUpAndDown(const double* x, int n) {
    const double tolerance = 1e-7 * RangeOf(x, n);
    int runs = 1, previous = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double d = x[i + 1] - x[i];
        const int sign = std::fabs(d) >= tolerance && d != 0 ? (d > 0 ? 1 : -1) : 0;
        runs += i > 0 && sign != previous;
        previous = sign;
    }
    return runs;
}

}  // namespace

double Runs(const double* x, int n) { return RunsUpAndDown(x, n); }

double RunsNorm(const double* x, int n) {
    const double dn = n;
    const double e = (2 * dn - 1) / 3, v = (16 * dn - 29) / 90;
    return v > 0 ? (RunsUpAndDown(x, n) - e) / std::sqrt(v) : kNotStandardised;
}

double RamachandranRanganathan(const double* x, int n) {
    const double m = Median(x, n);
    std::int64_t squares = 0, length = 1;
    for (int i = 1; i < n; ++i) {
        if ((x[i] >= m) == (x[i - 1] >= m)) {
            ++length;
        } else {
            squares += length * length;
            length = 1;
        }
    }
    return static_cast<double>(squares + length * length);
}

double CumulativeSum(const double* x, int n) {
    const double m = Median(x, n);
    int sum = 0, zeros = 0;
    for (int i = 0; i < n; ++i) {
        sum += x[i] >= m ? 1 : -1;
        zeros += sum == 0;
    }
    return zeros;
}

}  // namespace randomness
