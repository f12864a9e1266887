#pragma once
// The centre line and the control and warning limits of the Shewhart charts,
// by three methods: from a normal law with known mean and standard deviation,
// from a simulated law of the chart's statistic, and from the data themselves
// with the classical Shewhart factors.
//
// The factors A3, B3, B4, D3, D4 (and A2) are computed, not copied: c4 in
// closed form from the gamma function, d2 and d3 (mean and standard
// deviation of the range of n standard normal values) by quadrature of the
// range's law, each factor then rounded to three decimals as the published
// tables give them. Free functions without state but a cache of the range
// moments, which is guarded: safe on any thread.

#include <vector>

class Sample;

namespace shewhart {

// The chart kinds in the order the control-chart dialog lists them.
enum class ChartKind { Mean, Median, MovingMean, MovingMedian, Extremes, Individual, StandardDeviation, Range };
inline constexpr int kChartKindCount = 8;

// Absolute values on the chart's vertical axis.
struct ControlLimits {
    double centre = 0;
    double upperControl = 0;
    double upperWarning = 0;
    double lowerControl = 0;
    double lowerWarning = 0;
};

struct ShewhartFactors {
    double A2, A3, B3, B4, D3, D4;
};

// Subgroup sizes with factors.
inline constexpr int kFirstFactorSize = 2;
inline constexpr int kLastFactorSize = 25;

// c4(n) = sqrt(2/(n-1)) Γ(n/2)/Γ((n-1)/2), the mean of s/σ for n > 1.
double C4(int n);

// Mean (d2) and standard deviation (d3) of the range of n standard normal
// values, n >= 2: composite Simpson over a grid of 0.01 on [-9, 9] for the
// value and [0, 12] for the range, about 1e-9 absolute.
struct RangeMoments {
    double d2, d3;
};
RangeMoments NormalRangeMoments(int n);

// P(W <= w) for the range W of n standard normal values (n >= 2), and its
// quantile (bisection to 1e-12 on that function).
double NormalRangeCdf(double w, int n);
double NormalRangeQuantile(double p, int n);

// The factors for n in 2 to 25, rounded to three decimals; false for other n.
bool FactorsFor(int n, ShewhartFactors& factors);

// b(n) of the median charts: the published values for 2 to 20, and 1 for a
// subgroup of one (its median is its value); 0 (none) for other n.
double MedianFactor(int n);

// The limits from a normal law N(mean, sigma): p_c and p_w the two-sided
// probabilities of the control and warning limits.
//   means, moving means: mean ± sigma z(1 - p/2)/sqrt(n)
//   medians, moving medians: the same times b(n)
//   individual values: mean ± sigma z(1 - p/2)
//   extreme values (each record of a block against the limits of its block
//     maximum and minimum): mean ± sigma z((1 - p/2)^(1/n))
//   standard deviations: centre sigma, upper sigma sqrt(chi2(1 - p; n-1)/(n-1)),
//     the lower ones mirrored about the centre
//   ranges: centre d2 sigma, upper sigma W(1 - p), lower sigma W(p/2), with W
//     the normal range's quantile: one-sided above as the simulated ranges
// False, the limits untouched, where the law gives none: a median chart
// without b(n), standard deviations or ranges of subgroups of one.
bool NormalLimits(ChartKind kind, double mean, double sigma, int n, double pControl, double pWarning,
                  ControlLimits& limits);

// The limits from the sorted sample of simulated statistics: the centre its
// mean, the limits its empirical quantiles at p/2 and 1 - p/2; the upper
// limits of the standard-deviation and range charts one-sided, at 1 - p.
ControlLimits SimulatedLimits(ChartKind kind, const Sample& statistics, double pControl, double pWarning);

// Over the floor(N/n) disjoint blocks of n consecutive values: the mean of
// the block means, of the block ranges and of the block standard deviations
// (divisor n - 1).
struct BlockSummary {
    double meanOfMeans = 0;
    double meanRange = 0;
    double meanDeviation = 0;
    int blocks = 0;
};
BlockSummary SummariseBlocks(const std::vector<double>& values, int n);

// The data's own limits: means and moving means x̿ ± A3 s̄, standard
// deviations B3 s̄ to B4 s̄ about s̄, ranges D3 R̄ to D4 R̄ about R̄; the
// warning lines on the centre. False for the kinds without factors (medians,
// moving medians, extreme and individual values).
bool StandardLimits(ChartKind kind, const BlockSummary& blocks, const ShewhartFactors& factors,
                    ControlLimits& limits);

}  // namespace shewhart
