/*
 * Reduces two samples to the sums that rank tests of location are built on. Rank sums and
 * normal-score sums both start from one pooled ranking held in a per-thread array, so each call
 * overwrites the ranking of the one before. Signed ranks work on paired differences instead, in an
 * array of their own. The results are plain sums, which can then be standardised or given a normal
 * law.
 */
#include "criteria/homogeneity/RankLocationStatistics.h"

#include <algorithm>
#include <cmath>

#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "samples/Sample.h"

namespace {

bool PoolFirstTwo(const ParametersSet& request, std::vector<RankedValue>& ranked) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.size() < 2) return false;
    // The span stops at two samples, so v.sample is 0 or 1 in the loops below and their else
    // branch means sample 1.
    return PoolMidRanks(std::span<Sample* const>(samples.data(), 2), ranked);
}

}  // namespace

bool RankFirstTwo(const ParametersSet& request, RankedPair& out) {
    std::vector<RankedValue>& ranked = ThreadRanked();
    if (!PoolFirstTwo(request, ranked)) return false;
    // The sums accumulate, so a reused out must be cleared first. On failure it is left untouched.
    out = RankedPair{};
    for (const RankedValue& v : ranked) {
        if (v.sample == 0) {
            out.n1 += 1;
            out.rankSum1 += v.rank;
        } else {
            out.n2 += 1;
        }
    }
    return true;
}

bool SignedRanksOfFirstTwo(const ParametersSet& request, SignedRanks& out) {
    const std::vector<Sample*>& samples = RequestSamples(request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return false;
    const Sample& x = *samples[0];
    const Sample& y = *samples[1];
    if (x.Count() <= 0 || x.Count() != y.Count()) return false;
    thread_local std::vector<double> d;
    d.clear();
    for (int i = 0; i < x.Count(); ++i) {
        const double di = x.xa(i) - y.xa(i);
        if (di != 0) d.push_back(di);
    }
    // Sorting by size without sign puts tied |d| side by side, which the run search below relies
    // on.
    std::sort(d.begin(), d.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    out = SignedRanks{};
    const std::size_t n = d.size();
    double ties = 0;  // sum of t^3 - t over the runs of equal |d|
    for (std::size_t i = 0; i < n;) {
        std::size_t e = i + 1;
        while (e < n && std::fabs(d[e]) == std::fabs(d[i])) ++e;
        // Positions i + 1 to e share their average: a run in places 1 and 2 gets 1.5.
        const double mid = (static_cast<double>(i + 1) + static_cast<double>(e)) / 2;
        for (std::size_t t = i; t < e; ++t)
            if (d[t] > 0) out.wPlus += mid;
        const double t = static_cast<double>(e - i);
        ties += t * t * t - t;
        i = e;
    }
    const double m = static_cast<double>(n);
    // If all differences were zero, n, mean and variance are 0 and the result is still true, so
    // callers must check the variance before dividing.
    out.n = m;
    out.mean = m * (m + 1) / 4;
    // For differences 1, -1, 2 the ranks are 1.5, 1.5, 3, so wPlus = 4.5, mean = 3 and ties = 6;
    // the variance is 3.5 - 0.125 = 3.375.
    out.variance = m * (m + 1) * (2 * m + 1) / 24 - ties / 48;
    return true;
}

bool NormalScoreSums(const ParametersSet& request, NormalScores& scores, ScoreSums& out) {
    std::vector<RankedValue>& ranked = ThreadRanked();
    if (!PoolFirstTwo(request, ranked)) return false;
    out = ScoreSums{};
    const int total = static_cast<int>(ranked.size());
    for (const RankedValue& v : ranked) {
        const double a = scores.At(v.rank, total);
        out.sumSquares += a * a;
        if (v.sample == 0) {
            out.n1 += 1;
        } else {
            out.n2 += 1;
            out.sumSecond += a;
        }
    }
    return true;
}

double StandardisedScoreSum(const ScoreSums& s) {
    const double n = s.n1 + s.n2;
    const double v = s.n1 * s.n2 * s.sumSquares / (n * (n - 1));
    // Also catches the NaN of 0 / 0 when n is 0 or 1.
    if (!(v > 0)) return kStatisticNotComputed;
    // No mean is subtracted: the scores are taken as centred on zero.
    return s.sumSecond / std::sqrt(v);
}

Distribution* NewNormalLawOf(double mean, double deviation) {
    if (!(deviation > 0) || !std::isfinite(deviation)) return nullptr;
    // Scaling goes inside the shift; the other way round, the mean would be multiplied by the
    // deviation.
    return new DShift(new DScale(new D9, deviation, 0), mean, 0);
}
