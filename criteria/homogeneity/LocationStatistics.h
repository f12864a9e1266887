#pragma once
// What the tests of location, the one-sample tests and the chi-square and
// Zhang tests share: pooled mid-ranks, normal scores, the moments of a sample
// read record by record, the chi-square law, and the checked reading of the
// per-sample lists of a request. Work arrays are kept per thread, so a
// simulation does not allocate per statistic.

#include <span>
#include <vector>

#include "criteria/framework/NormalScores.h"
#include "params/ParametersSet.h"

class Distribution;
class Sample;

// The pooled observations of several samples in ascending order: each with
// its mid-rank (exactly equal values share the mean of their ranks) and the
// number of its sample. Every record counts once, whatever its weight.
struct RankedValue {
    double value;
    double rank;
    int sample;
};

// Pools the given samples (sorted, none empty) into out. false when a sample
// is missing or has no records.
bool PoolMidRanks(std::span<Sample* const> samples, std::vector<RankedValue>& out);
// A per-thread array for PoolMidRanks.
std::vector<RankedValue>& ThreadRanked();

// Normal scores Phi^-1 (the quantile of the standard normal law, AS 241 as
// the law's own Quantile)((r - a) / (N + b)) for the integer ranks r = 1 .. N,
// read from the process store of score vectors; the last N is kept, so a
// simulation at one size looks its row up once.
class NormalScores {
public:
    // Blom's (a, b) = (0.375, 0.25), every rank by its own quantile.
    static NormalScores Blom() { return NormalScores(NormalScoreKind::BlomByRank); }
    // van der Waerden's (a, b) = (0, 1).
    static NormalScores VanDerWaerden() { return NormalScores(NormalScoreKind::Plotting); }
    // Fligner and Killeen's Phi^-1((1 + r / (N + 1)) / 2).
    static NormalScores FlignerKilleen() { return NormalScores(NormalScoreKind::HalfNormalPlotting); }

    // The score of (mid-)rank r among N; a mid-rank that is not whole is
    // computed on the spot.
    double At(double r, int n);
    // The sums of the squared scores and of their fourth powers over the
    // ranks 1 .. N; the fourth powers are summed on the first request for
    // an N, since few statistics want them.
    double SumOfSquares(int n);
    double SumOfFourthPowers(int n);

private:
    explicit NormalScores(NormalScoreKind kind) : kind_(kind), row_(kind, 0) {}
    void Prepare(int n);
    NormalScoreKind kind_;
    int n_ = -1;
    NormalScoreRow row_;
    bool fourthSummed_ = false;
    double sumFourth_ = 0;
};

// The scores kept per thread for the last N, one of each kind for every
// statistic that uses it: van der Waerden's and Blom's.
NormalScores& ThreadNormalScores();
NormalScores& ThreadBlomScores();

// The mean and the sum of squared deviations of a sample's left bounds in
// stored order, each record once (two passes).
struct RecordMoments {
    double n = 0, mean = 0, ss = 0;
};
RecordMoments MomentsOf(const Sample& sample);
// The first pass alone: the sum in stored order over the number of records
// (n >= 1).
double RecordMean(const Sample& sample);

// The tests that two means differ by a given amount: the moments of samples
// 0 and 1 of the request and their hypothesised means from "MeanList".
struct MeansPair {
    RecordMoments a, b;
    double mu1 = 0, mu2 = 0;
    // (mean 1 - mean 2 - mu1 + mu2) / sqrt(variance), or -1e100 when that is
    // not finite.
    double Standardised(double variance) const;
};
// False when there are fewer than two samples, one is empty, or "MeanList"
// lacks an entry (one log line).
bool ReadMeansPair(const ParametersSet& request, MeansPair& out);

// The chi-square law with df degrees of freedom: a scale of 2 over a gamma
// law of shape df / 2, every parameter fixed; with an outer shift by 0 when
// shifted is set. Null when df is not positive.
Distribution* NewChiSquareLaw(double df, bool shifted);

// Entry index of the real vector under key, or false (and one log line) when
// the request has no such vector or it is too short: these lists come from
// peers and files.
bool ReadListEntry(const ParametersSet& request, const char* key, int index, double& out);
// The sample that "SampleToTestIndex" names (0 without the key) and its
// index, or null (and one log line) when the index lies outside the list or
// the sample is empty.
const Sample* TestedSample(const ParametersSet& request, int& index);
