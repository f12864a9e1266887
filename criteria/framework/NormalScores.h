#pragma once
// Vectors of normal scores by sample size, for the statistics that weigh the
// ordered sample or the pooled ranks with them. A vector costs n normal quantiles, far more than
// the statistic itself, so each is built once per size and kept for the life
// of the process in one store shared by every thread: a built row is
// published with a release store and read with an acquire load, without a
// lock; building takes the store's mutex, so concurrent first requests for
// one size build one row. Sizes above the store's are built for the caller.

#include <memory>

enum class NormalScoreKind {
    // m_i = Φ⁻¹((i - 0.375)/(n + 0.25))
    Blom,
    // 1/(m_{i+1} - m_i), i = 1 … n - 1 (the last cell is 0)
    BlomSpacingReciprocal,
    // Φ⁻¹ of Filliben's medians: 1 - 0.5^(1/n), (i - 0.3175)/(n + 0.365), 0.5^(1/n)
    Filliben,
    // q_i = Φ⁻¹(i/(n + 1))
    Plotting,
    // φ(q_i), the standard normal density at the plotting scores
    PlottingDensity,
    // Zhang's weights a and b over the Blom scores; no row below 8 records
    ZhangA,
    ZhangB,
    // Φ⁻¹((r - 0.375)/(n + 0.25)) for every rank r on its own: the upper half
    // is not mirrored from the lower, so it differs from Blom in the last bit
    // in about four cells of ten. The rank tests of location were simulated
    // with these values.
    BlomByRank,
    // Φ⁻¹((1 + i/(n + 1))/2), Fligner and Killeen's scores of absolute
    // deviations, given to the quantile as p - 1/2 and 1 - p so that the top
    // ranks keep their tail digits
    HalfNormalPlotting,
};
inline constexpr int kNormalScoreKinds = 9;

// The vector of a kind for n records: n values, then the sum of their
// squares at index n. Empty (false) for n < 1, and for Zhang's weights below
// 8 records.
class NormalScoreRow {
public:
    NormalScoreRow(NormalScoreKind kind, int n);
    explicit operator bool() const { return row_ != nullptr; }
    double operator[](int i) const { return row_[i]; }
    const double* data() const { return row_; }
    double SumOfSquares() const { return row_[n_]; }

private:
    const double* row_ = nullptr;
    std::unique_ptr<double[]> owned_;
    int n_ = 0;
};

// The store's sizes: rows for n = 1 … kNormalScoreStoredSizes - 1 are kept.
inline constexpr int kNormalScoreStoredSizes = 10001;

// A new row of the kind for n (n + 1 cells), or null where the kind has none.
std::unique_ptr<double[]> BuildNormalScores(NormalScoreKind kind, int n);

// The HalfNormalPlotting score of a (mid-)rank r among n, for the ranks
// that are not whole.
double HalfNormalPlottingScore(double r, int n);

// The score of a mid-rank r among n that is not whole, for the kinds scored
// by rank: Plotting and BlomByRank by the core quantile of r/(n + 1) and
// (r - 0.375)/(n + 0.25), HalfNormalPlotting as above; NaN for the others.
double MidRankNormalScore(NormalScoreKind kind, double r, int n);

// The number of rows the process store has built so far.
int NormalScoreRowsBuilt();
