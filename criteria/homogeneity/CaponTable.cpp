#include "criteria/homogeneity/CaponTable.h"

#include <cmath>

#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"

namespace {

// Rows r = 1 .. 20, columns N = 6 .. 20. Rows 1 to 10 are the published
// two-decimal values; the rest follow from t(r, N) = t(N + 1 - r, N), and
// r > N holds 0. Generated from the published rows by that symmetry.
constexpr double kScores[20][15] = {
    {2.02, 2.22, 2.40, 2.56, 2.71, 2.85, 2.98, 3.10, 3.21, 3.31, 3.41, 3.51, 3.60, 3.68, 3.76},  // r = 1
    {0.69, 0.83, 0.97, 1.09, 1.22, 1.33, 1.44, 1.55, 1.64, 1.74, 1.82, 1.91, 1.99, 2.07, 2.14},  // r = 2
    {0.29, 0.34, 0.42, 0.51, 0.61, 0.70, 0.79, 0.87, 0.96, 1.04, 1.12, 1.19, 1.26, 1.33, 1.40},  // r = 3
    {0.29, 0.21, 0.21, 0.25, 0.30, 0.36, 0.43, 0.50, 0.57, 0.63, 0.70, 0.77, 0.83, 0.89, 0.95},  // r = 4
    {0.69, 0.34, 0.21, 0.17, 0.17, 0.19, 0.23, 0.27, 0.32, 0.38, 0.43, 0.49, 0.54, 0.60, 0.65},  // r = 5
    {2.02, 0.83, 0.42, 0.25, 0.17, 0.14, 0.14, 0.15, 0.18, 0.22, 0.26, 0.30, 0.34, 0.39, 0.44},  // r = 6
    {0, 2.22, 0.97, 0.51, 0.30, 0.19, 0.14, 0.12, 0.12, 0.13, 0.15, 0.18, 0.21, 0.25, 0.28},  // r = 7
    {0, 0, 2.40, 1.09, 0.61, 0.36, 0.23, 0.15, 0.12, 0.10, 0.10, 0.11, 0.13, 0.15, 0.18},  // r = 8
    {0, 0, 0, 2.56, 1.22, 0.70, 0.43, 0.27, 0.18, 0.13, 0.10, 0.09, 0.09, 0.10, 0.11},  // r = 9
    {0, 0, 0, 0, 2.71, 1.33, 0.79, 0.50, 0.32, 0.22, 0.15, 0.11, 0.09, 0.08, 0.08},  // r = 10
    {0, 0, 0, 0, 0, 2.85, 1.44, 0.87, 0.57, 0.38, 0.26, 0.18, 0.13, 0.10, 0.08},  // r = 11
    {0, 0, 0, 0, 0, 0, 2.98, 1.55, 0.96, 0.63, 0.43, 0.30, 0.21, 0.15, 0.11},  // r = 12
    {0, 0, 0, 0, 0, 0, 0, 3.10, 1.64, 1.04, 0.70, 0.49, 0.34, 0.25, 0.18},  // r = 13
    {0, 0, 0, 0, 0, 0, 0, 0, 3.21, 1.74, 1.12, 0.77, 0.54, 0.39, 0.28},  // r = 14
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 3.31, 1.82, 1.19, 0.83, 0.60, 0.44},  // r = 15
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.41, 1.91, 1.26, 0.89, 0.65},  // r = 16
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.51, 1.99, 1.33, 0.95},  // r = 17
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.60, 2.07, 1.40},  // r = 18
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.68, 2.14},  // r = 19
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3.76},  // r = 20
};

}  // namespace

double CaponScore(int r, int n) {
    if (n < kCaponMinN || n > kCaponMaxN || r < 1 || r > n) return 0;
    return kScores[r - 1][n - kCaponMinN];
}

double CaponStatistic(const ParametersSet& request, bool standardised) {
    PairRanks& ranks = ThreadPairRanks();
    if (!RankFirstTwoSamples(request, ranks)) return kStatisticNotComputed;
    const int n = static_cast<int>(ranks.first.size() + ranks.second.size());
    if (n < kCaponMinN || n > kCaponMaxN) return kStatisticNotComputed;
    double h = 0;
    // A tied rank 3.5 reads row 3.
    for (double r : ranks.Smaller()) h += CaponScore(static_cast<int>(r), n);
    if (!standardised) return h;
    double q = 0;
    for (int r = 1; r <= n; ++r) q += CaponScore(r, n) * CaponScore(r, n);
    const double m = static_cast<double>(ranks.Smaller().size()), other = n - m;
    return Standardised(h, m, m * other / (n - 1) * (q / n - 1));
}
