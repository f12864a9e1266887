#pragma once
// The Foster-Stuart statistics of a series simulated from a time-series
// model: u_t = 1 when y_t exceeds every earlier value (an upper record),
// l_t = 1 when it is below every earlier value (a lower record), strictly,
// for t = 2 .. n; d = sum (u_t - l_t) speaks of a trend in the mean and
// s = sum (u_t + l_t) of a trend in the spread.
//
// Standardised with the tabulated constants for n <= 50 (the mean of s taken
// as sigma_d^2) and with the logarithmic forms beyond:
//     d / sqrt(2 ln n - 0.8456),   (s - (2 ln n - 0.8456)) / sqrt(2 ln n - 3.4253).
// The table is kept as printed: its 41-45 entry of sigma_s is 2.072, where
// sqrt(2 (H_n - 1) - 4 (H_n^(2) - 1)) at n = 45 gives 2.0732.
//
// The values are those of the Foster-Stuart criteria of the randomness
// family, computed by their functions (an empty series has no records).

#include "models/statistics/TsmStatisticCriterion.h"

#include <span>

double FosterStuartMeans(std::span<const double> y);
double FosterStuartVariances(std::span<const double> y);

class Statistic_FosterStuartM : public TsmStatisticCriterion {
public:
    Statistic_FosterStuartM();
    std::string GetName() const override { return "Statistic_FosterStuartM"; }
    CriterionBase* Clone() const override { return new Statistic_FosterStuartM; }

protected:
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};

class Statistic_FosterStuartD : public TsmStatisticCriterion {
public:
    Statistic_FosterStuartD();
    std::string GetName() const override { return "Statistic_FosterStuartD"; }
    CriterionBase* Clone() const override { return new Statistic_FosterStuartD; }

protected:
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
