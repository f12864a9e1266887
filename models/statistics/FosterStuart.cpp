#include "models/statistics/FosterStuart.h"

#include "core/SmallNumerics.h"
#include "criteria/framework/TestManager.h"
#include "models/ModelError.h"

#include <cmath>
#include <vector>

namespace {

// Bands of n: up to 10, 11-15, .., 46-50.
constexpr double kSigmaD[] = {1.964, 2.153, 2.279, 2.373, 2.447, 2.509, 2.561, 2.606, 2.645};
constexpr double kSigmaS[] = {1.288, 1.521, 1.677, 1.791, 1.882, 1.956, 2.019, 2.072, 2.121};

int Band(int n) { return n <= 10 ? 0 : (n - 6) / 5; }

}  // namespace

RecordCounts CountRecords(std::span<const double> y) {
    RecordCounts counts;
    if (y.empty()) {
        return counts;
    }
    double highest = y[0];
    double lowest = y[0];
    for (std::size_t t = 1; t < y.size(); ++t) {
        const double v = y[t];
        if (v > highest) {
            highest = v;
            ++counts.difference;
            ++counts.sum;
        } else if (v < lowest) {
            lowest = v;
            --counts.difference;
            ++counts.sum;
        }
    }
    return counts;
}

double FosterStuartSigmaD(int n) { return kSigmaD[Band(n)]; }

double FosterStuartSigmaS(int n) { return kSigmaS[Band(n)]; }

double FosterStuartMeans(std::span<const double> y) {
    const int n = static_cast<int>(y.size());
    const int d = CountRecords(y).difference;
    if (n >= 51) {
        return d / std::sqrt(2.0 * std::log(static_cast<double>(n)) - 0.8456);
    }
    return static_cast<double>(d * (1.0L / FosterStuartSigmaD(n)));
}

double FosterStuartVariances(std::span<const double> y) {
    const int n = static_cast<int>(y.size());
    const int s = CountRecords(y).sum;
    if (n >= 51) {
        const double ln = std::log(static_cast<double>(n));
        return (s - (2.0 * ln - 0.8456)) / std::sqrt(2.0 * ln - 3.4253);
    }
    const double mean = Square(FosterStuartSigmaD(n));
    return static_cast<double>((s - mean) * (1.0L / FosterStuartSigmaS(n)));
}

Statistic_FosterStuartM::Statistic_FosterStuartM() : TsmStatisticCriterion("Критерий Фостера-Стюарта (средних)") {}

double Statistic_FosterStuartM::Compute(SEM& copy, int, const Settings&) const {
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
