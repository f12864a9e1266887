/*
 * Offers two record-based tests of a series as criteria for simulated models. Each Compute
 * extracts the series from the simulated copy with Series and passes it to a free function, which
 * hands pointer and length to the routine of the randomness family.
 */
#include "models/statistics/FosterStuart.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessStatistics.h"

#include <vector>

double FosterStuartMeans(std::span<const double> y) {
    return randomness::FosterStuartMean(y.data(), static_cast<int>(y.size()));
}

double FosterStuartVariances(std::span<const double> y) {
    return randomness::FosterStuartDisp(y.data(), static_cast<int>(y.size()));
}

Statistic_FosterStuartM::Statistic_FosterStuartM() : TsmStatisticCriterion("Критерий Фостера-Стюарта (средних)") {}

double Statistic_FosterStuartM::Compute(SEM& copy, int, const Settings&) const {
    // The vector must outlive the call below, because the span made from it only views its
    // storage.
    const std::vector<double> y = Series(copy);
    return FosterStuartMeans(y);
}

Statistic_FosterStuartD::Statistic_FosterStuartD() : TsmStatisticCriterion("Критерий Фостера-Стюарта (дисперсий)") {}

double Statistic_FosterStuartD::Compute(SEM& copy, int, const Settings&) const {
    const std::vector<double> y = Series(copy);
    return FosterStuartVariances(y);
}

static CriterionRegistrar registerFosterStuartM(new Statistic_FosterStuartM);
static CriterionRegistrar registerFosterStuartD(new Statistic_FosterStuartD);
