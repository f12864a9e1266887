// Foster-Stuart tests (upper and lower records of the sequence) and
// Cox-Stuart tests (mirrored pairs of the observations, or of the ranges of
// short consecutive groups) of a trend in the mean and in the scale.
#include <cmath>

#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// s_d and s_S by brackets of five up to n = 50, each the value at the
// bracket's largest n; their closed forms above.
constexpr double kDeviation[] = {1.964, 2.153, 2.279, 2.373, 2.447, 2.509, 2.561, 2.606, 2.645};
constexpr double kSumDeviation[] = {1.288, 1.521, 1.677, 1.791, 1.882, 1.956, 2.019, 2.072, 2.121};

int Bracket(int n) { return n <= 10 ? 0 : (n - 6) / 5; }

// Expected value of the sum of records: s_d(n)², for large n its closed form
// as it stands rather than a rounded square root squared.
double ExpectedRecordSum(int n) {
    return n <= 50 ? kDeviation[Bracket(n)] * kDeviation[Bracket(n)] : 2 * std::log(n) - 0.8456;
}

// The weighted count standardised by n²/8 and n(n²-1)/24.
double MirroredDecreases(const double* v, int m) {
    const double s = MirroredDecreaseSum(v, m);
    const double dm = m;
    const double e = dm * dm / 8, d = dm * (dm * dm - 1) / 24;
    return d > 0 ? (s - e) / std::sqrt(d) : kNotStandardised;
}

}  // namespace

// x[0] is never a record; a value equal to the running extreme is none.
RecordCounts CountRecords(const double* x, int n) {
    RecordCounts r{0, 0};
    if (n <= 0) return r;
    double hi = x[0], lo = x[0];
    for (int i = 1; i < n; ++i) {
        const int upper = x[i] > hi, lower = x[i] < lo;
        hi = upper ? x[i] : hi;
        lo = lower ? x[i] : lo;
        r.difference += upper - lower;
        r.sum += upper + lower;
    }
    return r;
}

double MirroredDecreaseSum(const double* v, int m) {
    double s = 0;
    for (int i = 0; i < m / 2; ++i) s += v[i] > v[m - 1 - i] ? m - 2 * i - 1 : 0;
    return s;
}

double FosterStuartDeviation(int n) { return n <= 50 ? kDeviation[Bracket(n)] : std::sqrt(2 * std::log(n) - 0.8456); }

double FosterStuartSumDeviation(int n) {
    return n <= 50 ? kSumDeviation[Bracket(n)] : std::sqrt(2 * std::log(n) - 3.4253);
}

int CoxStuartGroupLength(int n) { return n < 48 ? 2 : n < 64 ? 3 : n < 90 ? 4 : 5; }

double FosterStuartMean(const double* x, int n) { return CountRecords(x, n).difference / FosterStuartDeviation(n); }

double FosterStuartDisp(const double* x, int n) {
    return (CountRecords(x, n).sum - ExpectedRecordSum(n)) / FosterStuartSumDeviation(n);
}

double CoxStuartMean(const double* x, int n) { return MirroredDecreases(x, n); }

double CoxStuartDisp(const double* x, int n) {
    const int k = CoxStuartGroupLength(n), m = n / k;
    Buffer<double> range(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) range[j] = RangeOf(x + j * k, k);
    return MirroredDecreases(range.data(), m);
}

}  // namespace randomness
