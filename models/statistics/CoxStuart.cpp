/*
 * Scores a trend in the level of a series, or in its spread, with the same standardized mirror
 * count. The means criterion scores the series itself; the variances criterion first reduces it to
 * group ranges, so that a changing spread becomes a changing level. Static registrars at the end
 * construct both criteria during start-up.
 */
#include "models/statistics/CoxStuart.h"

#include "core/SmallNumerics.h"
#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessStatistics.h"
#include "models/ModelError.h"

#include <cmath>

double CoxStuartZ(std::span<const double> x) {
    const int N = static_cast<int>(x.size());
    const double S = randomness::MirroredDecreaseSum(x.data(), N);
    // The randomness criterion divides N (N^2 - 1) by 24 where this
    // multiplies by 1/24: the two differ in the last bit from N = 262146 on,
    // so each keeps its own.
    const double mu = Square(static_cast<double>(N)) * 0.125;
    // N is squared as a double because an int square would overflow from 46341 on. For a falling
    // series of four, S = 3 + 1 = 4, mu = 2 and the variance is 15 * 4 / 24 = 2.5, so z is about
    // 1.26.
    const double variance = (Square(static_cast<double>(N)) - 1.0) * N * (1.0 / 24.0);
    if (!(variance > 0.0)) {
        throw ModelError();
    }
    return (S - mu) / std::sqrt(variance);
}

std::vector<double> CoxStuartRanges(std::span<const double> y) {
    const int n = static_cast<int>(y.size());
    const int k = randomness::CoxStuartGroupLength(n);
    // For n = 50 and k = 3, m = 16 and r = 2; first = 25 - 1 = 24, so positions 24 and 25 drop out
    // and the 48 kept values fill the groups exactly.
    const int m = n / k;
    const int r = n % k;
    // Positions first .. first + r - 1 (from 0) are set aside.
    const int first = n / 2 - r / 2;
    std::vector<double> kept;
    kept.reserve(static_cast<std::size_t>(n - r));
    for (int t = 0; t < n; ++t) {
        if (t < first || t >= first + r) {
            kept.push_back(y[static_cast<std::size_t>(t)]);
        }
    }
    // A group can span the gap: for n = 52 and k = 3 position 26 is dropped, and group 8 covers
    // positions 24, 25 and 27.
    std::vector<double> ranges(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        double lowest = kept[static_cast<std::size_t>(j * k)];
        double highest = lowest;
        for (int i = 1; i < k; ++i) {
            const double v = kept[static_cast<std::size_t>(j * k + i)];
            if (v < lowest) {
                lowest = v;
            }
            if (v > highest) {
                highest = v;
            }
        }
        ranges[static_cast<std::size_t>(j)] = highest - lowest;
    }
    return ranges;
}

double CoxStuartMeans(std::span<const double> y) { return CoxStuartZ(y); }

// A positive z means the ranges shrink along the series. A single group leaves one range, which
// CoxStuartZ refuses.
double CoxStuartVariances(std::span<const double> y) { return CoxStuartZ(CoxStuartRanges(y)); }

Statistic_CoxStuartM::Statistic_CoxStuartM() : TsmStatisticCriterion("Критерий Кокс-Стюарта (средних)") {}

double Statistic_CoxStuartM::Compute(SEM& copy, int, const Settings&) const {
    const std::vector<double> y = Series(copy);
    return CoxStuartMeans(y);
}

Statistic_CoxStuartD::Statistic_CoxStuartD() : TsmStatisticCriterion("Критерий Кокс-Стюарта (дисперсий)") {}

double Statistic_CoxStuartD::Compute(SEM& copy, int, const Settings&) const {
    const std::vector<double> y = Series(copy);
    return CoxStuartVariances(y);
}

static CriterionRegistrar registerCoxStuartM(new Statistic_CoxStuartM);
static CriterionRegistrar registerCoxStuartD(new Statistic_CoxStuartD);
