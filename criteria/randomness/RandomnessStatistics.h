#pragma once
// The statistics of the randomness and trend criteria, as free functions of
// the observations x[0..n) in recorded order, n >= 1. Each returns the value
// its criterion decides on; randomness::kNotStandardised where the variance
// of a standardised statistic is not positive, kStatisticNotComputed where
// the sample leaves the statistic undefined (a constant sample under a
// division by its spread, a sample too small for a division).
//
// Tolerances are relative to the data, so that shifting or scaling the
// sample changes no statistic; ties in ranks are ordered by recorded order,
// so that results repeat. No function keeps state that a caller could see:
// any of them may run on several threads at once.

#include <cstdint>

namespace randomness {

// ---- records and mirrored pairs
double FosterStuartMean(const double* x, int n);
double FosterStuartDisp(const double* x, int n);
double CoxStuartMean(const double* x, int n);
double CoxStuartDisp(const double* x, int n);
// The standard deviations s_d(n) of the difference and s_S(n) of the sum of
// the records; the group length of the Cox-Stuart test of scale.
double FosterStuartDeviation(int n);
double FosterStuartSumDeviation(int n);
int CoxStuartGroupLength(int n);
// The upper records (values above every earlier one) less and plus the lower
// records (below every earlier one), strictly, of x[1..n); none for n = 0.
struct RecordCounts {
    int difference;
    int sum;
};
RecordCounts CountRecords(const double* x, int n);
// Each decrease from v[i] to its mirror v[m-1-i], i < m/2, weighted by their
// distance m - 2i - 1, summed in that order.
double MirroredDecreaseSum(const double* v, int m);

// ---- a change in variance about the median
double HsuH(const double* x, int n);
double HsuG(const double* x, int n);
// P(F <= g) for Fisher's variance ratio with d1 and d2 degrees of freedom.
double FisherCdf(double g, double d1, double d2);

// ---- rank tests of a trend in scale
double RankDispKlotz(const double* x, int n);
double RankDispSavage(const double* x, int n);
// The Klotz score of rank r (1..n): the squared normal quantile at r/(n+1).
double KlotzScore(int r, int n);

// ---- serial correlation
double Autocorrelation(const double* x, int n);
double LjungBox(const double* x, int n);
double Moran(const double* x, int n);
double DuforRoy(const double* x, int n);
double AutocorrelationSum(const double* x, int n);

// ---- Wald-Wolfowitz, Bartels and Cochran
double WaldWolfowitzRank(const double* x, int n);
double WaldWolfowitzParam(const double* x, int n);
double Bartels(const double* x, int n);
double Cochran(const double* x, int n);
double WaldWolfowitzSerial(const double* x, int n);

// ---- inversions
double Inversion(const double* x, int n);
double InversionT(const double* x, int n);
double InversionK(const double* x, int n);
double InversionNorm(const double* x, int n);
// The pairs i < j with x[i] > x[j] and with x[i] < x[j].
struct PairCounts {
    std::int64_t descending;
    std::int64_t ascending;
};
PairCounts CountPairs(const double* x, int n);

// ---- runs
double Runs(const double* x, int n);
double RunsNorm(const double* x, int n);
double RamachandranRanganathan(const double* x, int n);
double CumulativeSum(const double* x, int n);

// ---- signed-rank serial dependence and the runs about the median
double Hollin(const double* x, int n);
double HollinMod(const double* x, int n);
double Serial1(const double* x, int n);
double Serial2(const double* x, int n);

}  // namespace randomness
