#pragma once
// What the rank tests of scale share: the joint mid-ranks of two samples
// (values closer than 1e-7 to their neighbour tied, as SamplesRanking ties
// them), the choice of the smaller sample, and normal scores looked up per
// size. Work arrays are kept per thread, so a simulation does not allocate
// per statistic once a size has been seen.

#include <span>
#include <vector>

#include "criteria/homogeneity/LocationStatistics.h"
#include "params/ParametersSet.h"

class Sample;

// Two samples ranked jointly: the mid-ranks of each sample's values in
// ascending order of those values.
struct PairRanks {
    std::vector<double> first, second;
    double n1() const { return static_cast<double>(first.size()); }
    double n2() const { return static_cast<double>(second.size()); }
    // The ranks of the smaller sample: the second when it is strictly
    // smaller, else the first.
    const std::vector<double>& Smaller() const { return second.size() < first.size() ? second : first; }
};
PairRanks& ThreadPairRanks();

// Ranks two ascending arrays jointly into out. Neighbours in the pooled
// order closer than 1e-7 are tied (ties chain) and share the mean of their
// ranks.
void RankSortedPair(std::span<const double> x, std::span<const double> y, PairRanks& out);
// The same for entries 0 and 1 of the request's "SamplesList" (their left
// bounds, every record once); false when there are fewer than two samples
// or one is empty.
bool RankFirstTwoSamples(const ParametersSet& request, PairRanks& out);

// Phi^-1(r / (N + 1)) of a (mid-)rank: from van der Waerden's scores
// (ThreadNormalScores) for whole ranks.
double NormalScoreOfRank(double r, int n);

// Ansari-Bradley's A: sum over sample 1's ranks of (N + 1) / 2 - |r - (N + 1) / 2|.
double AnsariBradleySum(const PairRanks& ranks);
// Mood's M: sum over the smaller sample's ranks of (r - (N + 1) / 2)^2.
double MoodSum(const PairRanks& ranks);
// Klotz's K: sum over the smaller sample's ranks of Phi^-1(r / (N + 1))^2.
double KlotzSum(const PairRanks& ranks);

// Siegel-Tukey's S of entries 0 and 1 of the request: the two ascending
// samples merged (on equal values the second sample's observation first,
// ties not averaged), the positions ranked alternately in pairs from the low
// and the high end (1; N, N - 1; 2, 3; N - 2, N - 3; ...), and the ranks of
// the first sample's positions summed. False when there are fewer than two
// samples or one is empty.
bool SiegelTukeySum(const ParametersSet& request, double& s, double& n1, double& n2);

// (t - mean) / sqrt(variance), or -1e100 when the variance is not positive
// (one observation per sample, for instance): such a test cannot decide.
double Standardised(double t, double mean, double variance);
