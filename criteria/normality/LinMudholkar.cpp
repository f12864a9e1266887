// Lin and Mudholkar's test: the correlation r of each value with the cube
// root of the spread of the other values,
//   y_i = (Σ_{j≠i}(x_j - x̄_(i))² / n)^(1/3), x̄_(i) the mean of the others,
// through Fisher's transform Z = atanh(r)/√(3/n - 7.324/n² + 53.005/n³).
// Decided by its tables, both tails.

#include <algorithm>
#include <cmath>
#include <vector>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityLinMudholkar final
    : public NamedCriterion<Criterion_NormalityLinMudholkar, NormalityTableCriterion,
                            "Criterion_NormalityLinMudholkar"> {
public:
    Criterion_NormalityLinMudholkar()
        : NamedCriterion("Критерий Лина-Мудхолкара", "Критерий нормальности Лина-Мудхолкара",
                         "Проверка нормальности критерием Лина-Мудхолкара") {}

    // The weighted mean beside the record count: records of weight 1 only.
    // With two records every y is 0, and a correlation of ±1 has no
    // transform: neither has a statistic.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample) || sample->Count() < 3) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        // The spread of the others, Σ_{j≠i} d_j² - (Σ_{j≠i} d_j)²/(n - 1), on
        // the deviations d from the mean: the same value as on the raw
        // values, without their cancellation.
        std::vector<double> d(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
        double sum = 0, squares = 0;
        for (int i = 0; i < n; ++i) {
            d[i] = sample->xa(i) - mean;
            sum += d[i];
            squares += d[i] * d[i];
        }
        double yMean = 0;
        for (int i = 0; i < n; ++i) {
            const double others = sum - d[i];
            const double spread = (squares - d[i] * d[i]) - others * others / (n - 1);
            y[i] = std::cbrt(std::max(spread, 0.0) / n);
            yMean += y[i];
        }
        yMean /= n;
        double xy = 0, yy = 0;
        for (int i = 0; i < n; ++i) {
            xy += d[i] * (y[i] - yMean);
            yy += (y[i] - yMean) * (y[i] - yMean);
        }
        const double r = xy / std::sqrt(squares * yy);
        if (!(std::fabs(r) < 1)) return kStatisticNotComputed;
        const double scale = std::sqrt(3.0 / n - 7.324 / (n * static_cast<double>(n)) +
                                       53.005 / (n * static_cast<double>(n) * n));
        return ComputedOrNot(std::log((1 + r) / (1 - r)) / (2 * scale));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityLinMudholkar);

}  // namespace
