// Chen's G: the n + 1 spacings of 0, Φ(z_1), …, Φ(z_n), 1, z_i the values
// standardised by the mean and σ̂, compared with their common expectation
// 1/(n + 1) by the sum of squares. Decided by its tables, right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"
#include "distributions/D9Normal.h"

namespace {

class Criterion_NormalityChenG final
    : public NamedCriterion<Criterion_NormalityChenG, NormalityTableCriterion, "Criterion_NormalityChenG"> {
public:
    Criterion_NormalityChenG()
        : NamedCriterion("Критерий Чена", "Критерий нормальности Чена", "Проверка нормальности критерием Чена") {}

    // The weighted mean and variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        const double sigma = DeviationOfN(*sample);
        const D9 normal;
        const double h = 1.0 / (n + 1);
        double sum = 0, previous = 0;
        for (int i = 0; i < n; ++i) {
            const double z = normal.Cdf((sample->OrderedXa(i) - mean) / sigma);
            const double d = z - previous - h;
            sum += d * d;
            previous = z;
        }
        const double last = 1 - previous - h;
        sum += last * last;
        return ComputedOrNot((n + 1.0) / n * sum);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityChenG);

}  // namespace
