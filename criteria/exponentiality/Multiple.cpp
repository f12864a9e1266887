// The partial-sum test shown as Lawrence's: the share of the sum that falls
// to the k = ⌊p n⌋ smallest values, 0 when k = 0; two-sided, decided by its
// tables.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityMultiple final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityMultiple, Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityMultiple";
    explicit Criterion_ExponentialityMultiple(double p)
        : ParametrisedExponentialityCriterion(p, "Крит.показ-ти Лоуренса (", "Проверка показательности критерием Лоуренса") {}

    double Statistic(ParametersSet* request) override {
        // k counts records: merged records would shift it.
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double total = 0;
        for (int i = 0; i < n; ++i) total += sample->xa(i);
        if (total == 0) return kStatisticNotComputed;
        const int k = static_cast<int>(parameterValue * n);
        double smallest = 0;
        for (int i = 0; i < k && i < n; ++i) smallest += sample->OrderedXa(i);
        return ComputedOrNot(smallest / total);
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

ParametrisedRegistrar<Criterion_ExponentialityMultiple> registrar({0.1, 0.25, 0.5, 0.75, 0.9});

}  // namespace
