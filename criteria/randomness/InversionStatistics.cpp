// Inversion tests: the pairs of observations in descending and in ascending
// order, their difference (Kendall's score against the recorded order) and
// the number of inversions standardised.
//
// The pairs are counted by a merge sort in O(n log n), which gives the very
// integers of the comparison of every pair: a merge adds, for each value
// taken from the right run, the values of the left run still waiting and
// strictly greater; equal values are then counted from the sorted values.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/StopPoll.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// A value that is not a number is neither greater nor less than another;
// such samples take the comparison of every pair. A stopped run (StopPoll)
// leaves the counts short; its statistic is not used.
PairCounts CountPairsDirectly(const double* x, int n) {
    PairCounts c{0, 0};
    StopPoll stop;
    for (int i = 0; i + 1 < n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(n - i))) break;
        for (int j = i + 1; j < n; ++j) {
            c.descending += x[i] > x[j];
            c.ascending += x[i] < x[j];
        }
    }
    return c;
}

}  // namespace

PairCounts CountPairs(const double* x, int n) {
    for (int i = 0; i < n; ++i)
        if (std::isnan(x[i])) return CountPairsDirectly(x, n);
    Buffer<double> v(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n));
    std::copy(x, x + n, v.data());
    const std::int64_t inversions = MergeSortCountingInversions(v.data(), nullptr, n, scratch.data(), nullptr);
    const double* from = v.data();
    std::int64_t equalPairs = 0, run = 1;
    for (int i = 1; i < n; ++i) {
        run = from[i] == from[i - 1] ? run + 1 : 1;
        equalPairs += run - 1;
    }
    const std::int64_t pairs = static_cast<std::int64_t>(n) * (n - 1) / 2;
    return {inversions, pairs - inversions - equalPairs};
}

double Inversion(const double* x, int n) { return static_cast<double>(CountPairs(x, n).descending); }

double InversionT(const double* x, int n) { return static_cast<double>(CountPairs(x, n).ascending); }

double InversionK(const double* x, int n) {
    const PairCounts c = CountPairs(x, n);
    return static_cast<double>(c.ascending - c.descending);
}

double InversionNorm(const double* x, int n) {
    const double dn = n;
    const double e = dn * (dn - 1) / 4, v = dn * (dn - 1) * (2 * dn + 5) / 72;
    return v > 0 ? (static_cast<double>(CountPairs(x, n).descending) - e) / std::sqrt(v) : kNotStandardised;
}

}  // namespace randomness
