// The statistics of the time-series criteria as functions of a series: the
// values worked by hand for the Parts' cases, Abbe-Linnik against R and
// statsmodels on LakeHuron and a formula series, the Foster-Stuart counts
// against R's cummax and cummin, and the Cox-Stuart moments against all
// permutations (time_series_reference.R and .py beside this file).

#include "criteria/randomness/RandomnessStatistics.h"
#include "models/ModelError.h"
#include "models/statistics/AbbeLinnik.h"
#include "models/statistics/CoxStuart.h"
#include "models/statistics/FosterStuart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using Series = std::vector<double>;

Series Ramp(int n, double first, double step) {
    Series y;
    for (int t = 0; t < n; ++t) y.push_back(first + step * t);
    return y;
}

// R's LakeHuron, 1875 .. 1972.
const Series kLakeHuron = {
    580.38, 581.86, 580.97, 580.80, 579.79, 580.39, 580.42, 580.82, 581.40, 581.32, 581.44, 581.68, 581.17, 580.53,
    580.01, 579.91, 579.14, 579.16, 579.55, 579.67, 578.44, 578.24, 579.10, 579.09, 579.35, 578.82, 579.32, 579.01,
    579.00, 579.80, 579.83, 579.72, 579.89, 580.01, 579.37, 578.69, 578.19, 578.67, 579.55, 578.92, 578.09, 579.37,
    580.13, 580.14, 579.51, 579.24, 578.66, 578.86, 578.05, 577.79, 576.75, 576.75, 577.82, 578.64, 580.58, 579.48,
    577.38, 576.90, 576.94, 576.24, 576.84, 576.85, 576.90, 577.79, 578.18, 577.51, 577.23, 578.42, 579.61, 579.05,
    579.26, 579.22, 579.38, 579.10, 577.95, 578.12, 579.75, 580.85, 580.41, 579.96, 579.61, 578.76, 578.18, 577.21,
    577.13, 579.10, 578.25, 577.91, 576.89, 575.96, 576.80, 577.68, 578.38, 578.52, 579.74, 579.31, 579.89, 579.96};

// sin(1.3 t) + 0.05 t + ((7919 t) mod 101) / 50 - 1, t = 1 .. 40.
Series Wavy() {
    Series w;
    for (int t = 1; t <= 40; ++t) w.push_back(std::sin(1.3 * t) + 0.05 * t + ((7919L * t) % 101) / 50.0 - 1.0);
    return w;
}

TEST(TimeSeriesStatistics, ValuesWorkedByHand) {
    struct Case {
        const char* what;
        double value, expected, tolerance;
    };
    const Series up10 = Ramp(10, 1, 1), down10 = Ramp(10, 10, -1), up100 = Ramp(100, 1, 1);
    const double ln100 = std::log(100.0);
    const Case cases[] = {
        {"Abbe-Linnik 1,2,3,4", AbbeLinnikRatio(Series{1, 2, 3, 4}), 0.3, 1e-15},
        {"approximation 1,2,3,4", AbbeLinnikApproximation(0.3, 4), -0.7 * std::sqrt(9 / 1.51), 1e-14},
        {"approximation to five places", AbbeLinnikApproximation(0.3, 4), -1.70896, 5e-6},
        {"Abbe-Linnik 1,-1,1,-1", AbbeLinnikRatio(Series{1, -1, 1, -1}), 1.5, 1e-15},
        {"approximation 1,-1,1,-1", AbbeLinnikApproximation(1.5, 4), 1.13389, 5e-6},
        {"Abbe-Linnik y = t, n = 30", AbbeLinnikRatio(Ramp(30, 1, 1)), 6.0 / (30 * 31), 1e-15},
        {"Foster-Stuart means, increasing 10", FosterStuartMeans(up10), 4.58248, 5e-6},
        {"Foster-Stuart variances, increasing 10", FosterStuartVariances(up10), 3.99278, 5e-6},
        {"Foster-Stuart means 3,1,2,5,4", FosterStuartMeans(Series{3, 1, 2, 5, 4}), 0.0, 0.0},
        {"Foster-Stuart variances 3,1,2,5,4", FosterStuartVariances(Series{3, 1, 2, 5, 4}), -1.44200, 5e-6},
        {"Foster-Stuart means, constant", FosterStuartMeans(Series(7, 2.5)), 0.0, 0.0},
        {"Foster-Stuart variances, constant", FosterStuartVariances(Series(7, 2.5)), -2.99480, 5e-6},
        {"Foster-Stuart means, increasing 100", FosterStuartMeans(up100), 34.2302, 5e-5},
        {"Foster-Stuart variances, increasing 100", FosterStuartVariances(up100), 37.6829, 5e-5},
        {"  exactly", FosterStuartVariances(up100), (99 - (2 * ln100 - 0.8456)) / std::sqrt(2 * ln100 - 3.4253), 1e-13},
        // n = 50: the band 46 .. 50; n = 51: the logarithmic forms.
        {"Foster-Stuart means, increasing 50", FosterStuartMeans(Ramp(50, 1, 1)), 49 / 2.645, 1e-13},
        {"Foster-Stuart means, increasing 51", FosterStuartMeans(Ramp(51, 1, 1)),
         50 / std::sqrt(2 * std::log(51.0) - 0.8456), 1e-13},
        {"Foster-Stuart variances, increasing 50", FosterStuartVariances(Ramp(50, 1, 1)), (49 - 2.645 * 2.645) / 2.121,
         1e-13},
        {"Cox-Stuart 1..10", CoxStuartMeans(up10), -1.94625, 5e-6},
        {"Cox-Stuart 10..1", CoxStuartMeans(down10), 1.94625, 5e-6},
        {"  exactly", CoxStuartMeans(down10), (25 - 12.5) / std::sqrt(41.25), 1e-14},
        {"Cox-Stuart 5,1,3,2,4", CoxStuartMeans(Series{5, 1, 3, 2, 4}), 0.39131, 5e-6},
        {"Cox-Stuart variances 1,4,2,9,3,7,5", CoxStuartVariances(Series{1, 4, 2, 9, 3, 7, 5}), 0.875, 1e-15},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
}

TEST(TimeSeriesStatistics, BandsGroupsAndSetAside) {
    const int bandEnds[] = {10, 15, 20, 25, 30, 35, 40, 45, 50};
    const double sigmaD[] = {1.964, 2.153, 2.279, 2.373, 2.447, 2.509, 2.561, 2.606, 2.645};
    const double sigmaS[] = {1.288, 1.521, 1.677, 1.791, 1.882, 1.956, 2.019, 2.072, 2.121};
    for (int b = 0; b < 9; ++b) {
        const int first = b == 0 ? 1 : bandEnds[b - 1] + 1;
        for (int n : {first, bandEnds[b]}) {
            EXPECT_EQ(randomness::FosterStuartDeviation(n), sigmaD[b]) << n;
            EXPECT_EQ(randomness::FosterStuartSumDeviation(n), sigmaS[b]) << n;
        }
    }
    const std::pair<int, int> groups[] = {{7, 2}, {47, 2}, {48, 3}, {63, 3}, {64, 4}, {89, 4}, {90, 5}, {500, 5}};
    for (const auto& [n, k] : groups) EXPECT_EQ(randomness::CoxStuartGroupLength(n), k) << n;

    // Position p (from 1) holds p: a range shows which positions its group took.
    auto positions = [](int n) {
        Series y;
        for (int p = 1; p <= n; ++p) y.push_back(p);
        return y;
    };
    // n = 53: k = 3, positions 26 and 27 set aside; 17 groups of 3.
    Series r53 = CoxStuartRanges(positions(53));
    ASSERT_EQ(r53.size(), 17u);
    for (int j = 0; j < 17; ++j) {
        const double expected = j == 8 ? 4.0 : 2.0;  // group 9 is 25, 28, 29
        EXPECT_EQ(r53[j], expected) << "n = 53, group " << j + 1;
    }
    // n = 52: position 27 set aside; group 9 is 25, 26, 28.
    Series r52 = CoxStuartRanges(positions(52));
    ASSERT_EQ(r52.size(), 17u);
    for (int j = 0; j < 17; ++j) EXPECT_EQ(r52[j], j == 8 ? 3.0 : 2.0) << "n = 52, group " << j + 1;
    // n = 48: groups of 3, nothing set aside.
    for (double r : CoxStuartRanges(positions(48))) EXPECT_EQ(r, 2.0);
    EXPECT_EQ(CoxStuartRanges(positions(47)).size(), 23u);
}

// R: sum(diff(y)^2) / (2 sum((y - mean(y))^2)); statsmodels:
// durbin_watson(y - mean(y)) / 2.
TEST(TimeSeriesStatistics, AbbeLinnikAgreesWithRAndStatsmodels) {
    EXPECT_NEAR(AbbeLinnikRatio(kLakeHuron), 0.15976343932677381, 1e-13);
    EXPECT_NEAR(AbbeLinnikRatio(Wavy()), 0.69911818721241537, 1e-14);
    // z is negative exactly when q < 1.
    EXPECT_LT(AbbeLinnikApproximation(AbbeLinnikRatio(kLakeHuron), 98), 0.0);
    EXPECT_GT(AbbeLinnikApproximation(AbbeLinnikRatio(Series{1, -1, 1, -1, 1}), 5), 0.0);
    EXPECT_THROW(AbbeLinnikRatio(Series(5, 3.0)), ModelError);
    EXPECT_THROW(AbbeLinnikRatio(Series{4.0}), ModelError);
}

// R: up = sum(y[-1] > cummax(y)[-n]), low = sum(y[-1] < cummin(y)[-n]).
TEST(TimeSeriesStatistics, RecordCountsAgreeWithR) {
    Series walk;
    double sum = 0;
    for (int t = 1; t <= 60; ++t) walk.push_back(sum += ((7919L * t) % 101) / 50.0 - 1.0);
    const struct {
        const char* what;
        Series y;
        int d, s;
    } cases[] = {
        {"LakeHuron", kLakeHuron, -10, 12},
        {"formula series", Wavy(), 8, 10},
        {"walk", walk, -2, 8},
        {"ties count nothing", Series{2, 2, 3, 3, 1, 1}, 0, 2},
        {"no values, no records", Series{}, 0, 0},
    };
    for (const auto& c : cases) {
        const randomness::RecordCounts counts = randomness::CountRecords(c.y.data(), static_cast<int>(c.y.size()));
        EXPECT_EQ(counts.difference, c.d) << c.what;
        EXPECT_EQ(counts.sum, c.s) << c.what;
    }
}

// Over all N! orders of N distinct values the count S has the variance the
// statistic divides by; its mean is N^2 / 8 for even N and (N^2 - 1) / 8 for
// odd N, where the statistic keeps N^2 / 8.
TEST(TimeSeriesStatistics, CoxStuartMomentsOverAllPermutations) {
    for (int N = 2; N <= 8; ++N) {
        Series x(static_cast<std::size_t>(N));
        std::iota(x.begin(), x.end(), 1.0);
        const double sigma = std::sqrt(N * (N * N - 1.0) / 24.0);
        double sum = 0, squares = 0, count = 0;
        do {
            const double z = CoxStuartZ(x);
            sum += z;
            squares += z * z;
            ++count;
        } while (std::next_permutation(x.begin(), x.end()));
        const double mean = sum / count;
        const double variance = squares / count - mean * mean;
        EXPECT_NEAR(variance, 1.0, 1e-12) << N;
        EXPECT_NEAR(mean * sigma, N % 2 == 1 ? -0.125 : 0.0, 1e-12) << N;
    }
    EXPECT_THROW(CoxStuartZ(Series{1.0}), ModelError);
    EXPECT_THROW(CoxStuartVariances(Series{1, 2, 3}), ModelError);  // one group
}

}  // namespace
