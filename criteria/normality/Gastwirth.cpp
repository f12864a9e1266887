// Gastwirth's ratio of the standard deviation σ̂ to the mean absolute
// deviation from the median (scaled by √(π/2) to estimate σ under the normal
// law), standardised: √n·(σ̂/d - 1)/√((π - 3)/2). Decided by its tables,
// right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityGastwirth final
    : public NamedCriterion<Criterion_NormalityGastwirth, NormalityTableCriterion, "Criterion_NormalityGastwirth"> {
public:
    Criterion_NormalityGastwirth()
        : NamedCriterion("Критерий Гаствирта", "Критерий нормальности Гаствирта",
                         "Проверка нормальности критерием Гаствирта") {}

    // The weighted variance: records of weight 1 only. A zero absolute
    // deviation from the median (more than half the values equal) cannot be
    // computed.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double median = n % 2 == 1 ? sample->OrderedXa(n / 2)
                                          : (sample->OrderedXa(n / 2 - 1) + sample->OrderedXa(n / 2)) * 0.5;
        double deviations = 0;
        for (int i = 0; i < n; ++i) deviations += std::fabs(sample->OrderedXa(i) - median);
        if (!(deviations > 0)) return kStatisticNotComputed;
        const double d = std::sqrt(1.5707963267948966) * (1.0 / n) * deviations;
        const double sigma = DeviationOfN(*sample);
        return ComputedOrNot(std::sqrt(static_cast<double>(n)) * (sigma / d - 1) / std::sqrt(0.07079632679489656));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityGastwirth);

}  // namespace
