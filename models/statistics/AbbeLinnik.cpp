/*
 * Compares the jumps between neighbouring values of a simulated series with its overall spread,
 * and rescales that ratio into an approximately normal score. Both criteria pass the series from
 * Series(copy) to the same ratio function; the second one then applies the approximation with n.
 * Static registrars construct the criteria during program start-up.
 */
#include "models/statistics/AbbeLinnik.h"

#include "core/SmallNumerics.h"
#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"

#include <cmath>
#include <vector>

double AbbeLinnikRatio(std::span<const double> y) {
    const std::size_t n = y.size();
    double sum = 0.0;
    for (double v : y) {
        sum += v;
    }
    const double mean = n > 0 ? sum / static_cast<double>(n) : 0.0;
    double Q = 0.0;
    for (std::size_t t = 0; t + 1 < n; ++t) {
        Q += Square(y[t + 1] - y[t]);
    }
    double S = 0.0;
    for (double v : y) {
        S += Square(v - mean);
    }
    // The negated test refuses a NaN sum as well as zero. For the series 1, 2, 3, Q = 2 and S = 2
    // give q = 0.5.
    if (!(S > 0.0)) {
        throw ModelError();
    }
    return Q / (2.0 * S);
}

double AbbeLinnikApproximation(double q, int n) {
    const double ratio = static_cast<double>(2 * n + 1) / (2.0 - Square(1.0 - q));
    // For q = 0.5 and n = 3 the ratio is 7 / 1.75 = 4, so z = -0.5 * 2 = -1.
    if (!(ratio > 0.0)) {
        throw ModelError();
    }
    return (q - 1.0) * std::sqrt(ratio);
}

Statistic_AbbeLinnik::Statistic_AbbeLinnik() : TsmStatisticCriterion("Критерий Аббе-Линника") {}

double Statistic_AbbeLinnik::Compute(SEM& copy, int, const Settings&) const {
    const std::vector<double> y = Series(copy);
    return AbbeLinnikRatio(y);
}

Statistic_AbbeLinnikApprox::Statistic_AbbeLinnikApprox() : TsmStatisticCriterion("Критерий Аббе-Линника (аппроксимация)") {}

double Statistic_AbbeLinnikApprox::Compute(SEM& copy, int n, const Settings&) const {
    const std::vector<double> y = Series(copy);
    return AbbeLinnikApproximation(AbbeLinnikRatio(y), n);
}

static CriterionRegistrar registerAbbeLinnik(new Statistic_AbbeLinnik);
static CriterionRegistrar registerAbbeLinnikApprox(new Statistic_AbbeLinnikApprox);
