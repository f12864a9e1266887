/*
 * Reduces two samples to the sums that rank tests of scale rest on. One path ranks the pair
 * jointly into a PairRanks, from which the Ansari-Bradley, Mood and Klotz sums are taken; the
 * Siegel-Tukey sum skips that step, because it numbers positions from both ends and does not
 * average ties. The values read from a request sit in one per-thread buffer that both paths
 * refill, so they last only until the next read on that thread.
 */
#include "criteria/homogeneity/RankScaleStatistics.h"

#include <cmath>

#include "criteria/homogeneity/HomogeneityShape.h"
#include "samples/Sample.h"
#include "samples/SamplesRanking.h"

PairRanks& ThreadPairRanks() {
    thread_local PairRanks ranks;
    return ranks;
}

void RankSortedPair(std::span<const double> x, std::span<const double> y, PairRanks& out) {
    // The pooled order as (value, sample) by a merge of the two runs.
    thread_local std::vector<double> values;
    thread_local std::vector<unsigned char> fromSecond;
    const std::size_t n = x.size() + y.size();
    values.resize(n);
    fromSecond.resize(n);
    std::size_t i = 0, j = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // An exhausted x is tested first, so x[i] is never read past its end. On equal values x
        // goes first, which leaves the ranks unchanged because a tie group shares one rank.
        const bool takeY = i == x.size() || (j < y.size() && y[j] < x[i]);
        values[k] = takeY ? y[j++] : x[i++];
        fromSecond[k] = takeY ? 1 : 0;
    }
    out.first.clear();
    out.second.clear();
    // For x = {1, 3} and y = {2, 3} the pooled ranks are 1, 2, 3.5, 3.5, so first becomes {1, 3.5}
    // and second {2, 3.5}.
    ForEachTieGroup(
        n, [](std::size_t k) { return values[k]; },
        [&out](std::size_t first, std::size_t last, double rank) {
            for (std::size_t r = first; r <= last; ++r) (fromSecond[r] ? out.second : out.first).push_back(rank);
        });
}

bool RankFirstTwoSamples(const ParametersSet& request, PairRanks& out) {
    PairValues& values = ThreadPairValues();
    if (!ReadFirstTwo(request, values)) return false;
    RankSortedPair(values.x, values.y, out);
    return true;
}

double NormalScoreOfRank(double r, int n) { return ThreadNormalScores().At(r, n); }

double AnsariBradleySum(const PairRanks& ranks) {
    // The counts are doubles, so the centre keeps its half: 2.5 for N = 4. First-sample ranks {1,
    // 3.5} then give 1 + 1.5 = 2.5.
    const double c = (ranks.n1() + ranks.n2() + 1) / 2;
    double a = 0;
    for (double r : ranks.first) a += c - std::fabs(r - c);
    return a;
}

double MoodSum(const PairRanks& ranks) {
    const double c = (ranks.n1() + ranks.n2() + 1) / 2;
    double m = 0;
    for (double r : ranks.Smaller()) m += (r - c) * (r - c);
    return m;
}

double KlotzSum(const PairRanks& ranks) {
    const int n = static_cast<int>(ranks.first.size() + ranks.second.size());
    double k = 0;
    for (double r : ranks.Smaller()) {
        const double a = NormalScoreOfRank(r, n);
        k += a * a;
    }
    return k;
}

bool SiegelTukeySum(const ParametersSet& request, double& s, double& n1, double& n2) {
    PairValues& values = ThreadPairValues();
    if (!ReadFirstTwo(request, values)) return false;
    const std::vector<double>& x = values.x;
    const std::vector<double>& y = values.y;
    const std::size_t n = x.size() + y.size();
    // The Siegel-Tukey rank of every pooled position, in pairs from both ends.
    thread_local std::vector<double> rankAt;
    rankAt.resize(n);
    std::size_t low = 0, high = n;
    int c = 3;
    // The counter c starts at 3 so that the low end gets one rank before the pairs begin. For n =
    // 7 rankAt becomes 1, 4, 5, 7, 6, 3, 2.
    for (std::size_t t = 1; t <= n; ++t) {
        ++c;
        if (c > 2)
            rankAt[low++] = static_cast<double>(t);
        else
            rankAt[--high] = static_cast<double>(t);
        c %= 4;
    }
    // The merge: a value of the first sample takes its position only when
    // strictly below the second sample's current value.
    s = 0;
    std::size_t i = 0, j = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // With x = {1, 3} and y = {2, 3, 5} the first sample takes positions 0 and 3 of the ranks
        // 1, 4, 5, 3, 2, so s = 4.
        const bool first = j == y.size() || (i < x.size() && x[i] < y[j]);
        if (first) {
            s += rankAt[k];
            ++i;
        } else {
            ++j;
        }
    }
    n1 = static_cast<double>(x.size());
    n2 = static_cast<double>(y.size());
    return true;
}

double Standardised(double t, double mean, double variance) {
    if (!(variance > 0)) return kStatisticNotComputed;
    return (t - mean) / std::sqrt(variance);
}
