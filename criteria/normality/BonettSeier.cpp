// Bonett and Seier's statistic, built on the ratio of the standard deviation
// to the mean absolute deviation: ω = 13.29·(ln σ - ln τ),
// S = √(n + 2)·(ω - 3)/3.54. Decided by its tables on both sides.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityBonettSeier final
    : public NamedCriterion<Criterion_NormalityBonettSeier, NormalityTableCriterion, "Criterion_NormalityBonettSeier"> {
public:
    Criterion_NormalityBonettSeier()
        : NamedCriterion("Критерий Бонетта-Сейер", "Критерий нормальности Бонетта-Сейер",
                         "Проверка нормальности критерием Бонетта-Сейер") {}

    // The weighted mean and variance beside record-count divisors: records
    // of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        // All values equal: both spreads 0 (up to the mean's rounding) and
        // their logarithms undefined.
        if (!(sample->OrderedXa(0) < sample->OrderedXa(n - 1))) return kStatisticNotComputed;
        const double sigma = DeviationOfN(*sample);
        const double mean = sample->Mean();
        double absolute = 0;
        for (int i = 0; i < n; ++i) absolute += std::fabs(sample->xa(i) - mean);
        const double tau = absolute / n;
        if (!(sigma > 0 && tau > 0)) return kStatisticNotComputed;
        const double omega = 13.29 * (std::log(sigma) - std::log(tau));
        return ComputedOrNot(static_cast<double>(std::sqrt(n + 2.0) * (omega - 3) * (1 / 3.54L)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityBonettSeier);

}  // namespace
