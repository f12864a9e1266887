#pragma once
// The Cox-Stuart statistics of a series simulated from a time-series model.
// The weighted mirror count of x_1 .. x_N compares each value of the first
// half with its mirror image, with weights growing towards the ends,
//
//     S = sum_(i <= N/2) (N - 2i + 1) [x_i > x_(N+1-i)],
//     z = (S - N^2 / 8) / sqrt(N (N^2 - 1) / 24).
//
// The mean is kept as N^2 / 8 for odd N too, as the trend criteria of the
// randomness family take it (the exact mean for odd N is (N^2 - 1) / 8; the
// variance is exact for every N). The statistic of means is z of the series;
// that of variances is z of the ranges of consecutive groups of k values
// (k = 2, 3, 4, 5 as n reaches 48, 64, 90), the n mod k central values set
// aside. S and k are those of the randomness family's Cox-Stuart criteria
// (criteria/randomness); that family's test of scale sets the last n mod k
// values aside instead.

#include "models/statistics/TsmStatisticCriterion.h"

#include <span>
#include <vector>

// z; fewer than two values (no variance) throw ModelError.
double CoxStuartZ(std::span<const double> x);
// The ranges of the groups, the central values set aside.
std::vector<double> CoxStuartRanges(std::span<const double> y);
double CoxStuartMeans(std::span<const double> y);
double CoxStuartVariances(std::span<const double> y);

class Statistic_CoxStuartM : public TsmStatisticCriterion {
public:
    Statistic_CoxStuartM();
    std::string GetName() const override { return "Statistic_CoxStuartM"; }
    CriterionBase* Clone() const override { return new Statistic_CoxStuartM; }

protected:
    int MinimumLength() const override { return 2; }
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};

class Statistic_CoxStuartD : public TsmStatisticCriterion {
public:
    Statistic_CoxStuartD();
    std::string GetName() const override { return "Statistic_CoxStuartD"; }
    CriterionBase* Clone() const override { return new Statistic_CoxStuartD; }

protected:
    // Two groups of two.
    int MinimumLength() const override { return 4; }
    double Compute(SEM& copy, int n, const Settings& settings) const override;
};
