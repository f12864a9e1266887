// Geary's ratio of the mean absolute deviation to the standard deviation
// with divisor n, decided by its tables on both sides.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityGeary final
    : public NamedCriterion<Criterion_NormalityGeary, NormalityTableCriterion, "Criterion_NormalityGeary"> {
public:
    Criterion_NormalityGeary()
        : NamedCriterion("Критерий Гири", "Крит.норм-ти Гири", "Проверка нормальности критерием Гири") {}

    // S = (Σ|x(k) - x̄| / σ) / n; the weighted mean and variance beside the
    // record count: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        const double sigma = DeviationOfN(*sample);
        double D = 0;
        for (int k = 0; k < n; ++k) D += std::fabs(sample->OrderedXa(k) - mean);
        return ComputedOrNot(D / sigma / n);
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityGeary);

}  // namespace
