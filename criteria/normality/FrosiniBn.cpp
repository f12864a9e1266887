// Frosini's B_n: the mean absolute distance, times √n, between Φ at the
// values standardised by the mean and σ̂ and the plotting positions
// (i - 0.5)/n, B_n = Σ|Φ(z(i)) - (i - 0.5)/n| / √n. Decided by its tables,
// right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"
#include "distributions/D9Normal.h"

namespace {

class Criterion_NormalityFrosiniBn final
    : public NamedCriterion<Criterion_NormalityFrosiniBn, NormalityTableCriterion, "Criterion_NormalityFrosiniBn"> {
public:
    Criterion_NormalityFrosiniBn()
        : NamedCriterion("Критерий Фросини", "Крит.норм-ти Фросини", "Проверка нормальности критерием Фросини") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        const double sigma = DeviationOfN(*sample);
        const D9 normal;
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += std::fabs(normal.Cdf((sample->OrderedXa(i) - mean) / sigma) - (i + 0.5) / n);
        return ComputedOrNot(sum / std::sqrt(n));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityFrosiniBn);

}  // namespace
