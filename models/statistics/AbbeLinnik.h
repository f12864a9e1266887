#pragma once
// The Abbe-Linnik statistics of a series simulated from a time-series model:
// the ratio of the sum of squared successive differences to twice the sum of
// squared deviations from the mean,
//
//     q = sum (y_(t+1) - y_t)^2 / (2 sum (y_t - ybar)^2),
//
// near 1 for independent values and small for a trend (DW / 2), and its
// normal approximation z = (q - 1) sqrt((2n + 1) / (2 - (1 - q)^2)).
// Sums in double, in index order.

#include "models/statistics/TsmStatisticCriterion.h"

#include <span>

// q; a constant series or fewer than two values (no spread) throw ModelError.
double AbbeLinnikRatio(std::span<const double> y);
// z for q of a series of n values.
double AbbeLinnikApproximation(double q, int n);

class Statistic_AbbeLinnik : public TsmStatisticCriterion {
public:
    Statistic_AbbeLinnik();
    std::string GetName() const override { return "Statistic_AbbeLinnik"; }
    CriterionBase* Clone() const override { return new Statistic_AbbeLinnik; }

protected:
    int MinimumLength() const override { return 2; }
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};

class Statistic_AbbeLinnikApprox : public TsmStatisticCriterion {
public:
    Statistic_AbbeLinnikApprox();
    std::string GetName() const override { return "Statistic_AbbeLinnikApprox"; }
    CriterionBase* Clone() const override { return new Statistic_AbbeLinnikApprox; }

protected:
    int MinimumLength() const override { return 2; }
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
