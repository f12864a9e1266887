// Rank tests of a trend in scale: each rank becomes a score that is large at
// the extremes (Klotz: the squared normal quantile of the plotting position;
// Savage: a partial sum of the harmonic series), weighted by the position in
// recorded order and standardised by its permutation moments.
//
// The scores and the moments depend on n alone: each thread keeps those of
// the last n it saw, so a simulation at one size computes them once.
#include <cmath>
#include <vector>

#include "core/NormalQuantile.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

namespace randomness {

namespace {

// Scores by rank (score[r - 1]) with the mean and variance of
// sum (i + 1)·score[R_i - 1].
struct Scores {
    int n = 0;
    std::vector<double> score;
    double mean = 0;
    double variance = 0;
};

const Scores& KlotzScores(int n) {
    thread_local Scores s;
    if (s.n != n) {
        s.score.resize(n);
        double sum = 0, squares = 0;
        for (int r = 1; r <= n; ++r) {
            const double a = KlotzScore(r, n);
            s.score[r - 1] = a;
            sum += a;
            squares += a * a;
        }
        s.mean = (n + 1.0) / 2 * sum;
        s.variance = n * (n + 1.0) / 12 * squares - s.mean * s.mean / (3.0 * n + 3);
        s.n = n;
    }
    return s;
}

const Scores& SavageScores(int n) {
    thread_local Scores s;
    if (s.n != n) {
        s.score.resize(n);
        double partial = 0, harmonic = 0;
        for (int r = 1; r <= n; ++r) {
            partial += 1.0 / (n - r + 1);
            s.score[r - 1] = partial;
            harmonic += 1.0 / r;
        }
        s.mean = n * (n + 1.0) / 2;
        s.variance = n * (n + 1.0) / 12 * (n - harmonic);
        s.n = n;
    }
    return s;
}

double TimeWeightedScores(const double* x, int n, const Scores& scores) {
    Buffer<std::int32_t> rank(static_cast<std::size_t>(n));
    RanksInRecordedOrder(x, n, rank.data());
    double s = 0;
    for (int i = 0; i < n; ++i) s += (i + 1.0) * scores.score[rank[i] - 1];
    return scores.variance > 0 ? (s - scores.mean) / std::sqrt(scores.variance) : kNotStandardised;
}

}  // namespace

double KlotzScore(int r, int n) {
    const double q = NormalQuantile(static_cast<double>(r) / (n + 1));
    return q * q;
}

double RankDispKlotz(const double* x, int n) { return TimeWeightedScores(x, n, KlotzScores(n)); }

double RankDispSavage(const double* x, int n) { return TimeWeightedScores(x, n, SavageScores(n)); }

}  // namespace randomness
