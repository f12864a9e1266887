#pragma once
// The rank statistics of the tests of location, on samples 0 and 1 of a
// request (or on all of its samples): rank sums, Wilcoxon's signed ranks of
// paired records, and normal-score sums. Per-thread work arrays; no
// allocation per value once a size has been seen.

#include <span>
#include <vector>

#include "params/ParametersSet.h"

class Distribution;
class NormalScores;
class Sample;

// Samples 0 and 1 of the request pooled with mid-ranks; false when there
// are fewer than two or one is empty.
struct RankedPair {
    double n1 = 0, n2 = 0;
    double rankSum1 = 0;  // the mid-ranks of sample 0
};
bool RankFirstTwo(const ParametersSet& request, RankedPair& out);

// Wilcoxon's signed ranks of the differences x_i - y_i of paired records
// (stored order): zero differences are dropped, tied |d| share their
// mid-rank. n is the number of differences left, variance the null variance
// of W+ corrected for ties.
struct SignedRanks {
    double wPlus = 0, n = 0, mean = 0, variance = 0;
};
// False when the samples are missing, empty or differ in size.
bool SignedRanksOfFirstTwo(const ParametersSet& request, SignedRanks& out);

// Over the pooled mid-ranks of samples 0 and 1: the sum of the scores of
// sample 1 and the sum of the squared scores of all. False as RankFirstTwo.
struct ScoreSums {
    double n1 = 0, n2 = 0, sumSecond = 0, sumSquares = 0;
};
bool NormalScoreSums(const ParametersSet& request, NormalScores& scores, ScoreSums& out);
// sumSecond over its null deviation sqrt(n1 n2 sumSquares / (N (N - 1))), or
// -1e100 when that is not positive.
double StandardisedScoreSum(const ScoreSums& s);

// The normal law of a statistic with the given null mean and deviation: a
// shift by mean over a scale by deviation over the standard normal law,
// every parameter fixed. Null when the deviation is not positive.
Distribution* NewNormalLawOf(double mean, double deviation);
