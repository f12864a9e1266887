// Sn = 2V - 2E/V, E = Σ j·x(j)/x̄: (n - 1)(1 - G) for Gini's index G of the
// sample; decided by its tables in both tails. A negative smallest value
// rejects. The volume and the weighted mean meet the record index here, so
// only records of weight 1 are accepted.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialitySpacingsGini final
    : public NamedCriterion<Criterion_ExponentialitySpacingsGini, ExponentialityTableCriterion,
                            "Criterion_ExponentialitySpacingsGini"> {
public:
    Criterion_ExponentialitySpacingsGini()
        : NamedCriterion("Крит.показ-ти Sn (осн.на Gini)",
                         "Проверка показательности критерием Sn (осн.на Gini)") {}

    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        if (!(sample->OrderedXa(0) >= 0)) return kStatisticRejects;
        const double mean = sample->Mean();
        if (mean == 0) return kStatisticNotComputed;
        const int n = sample->Count();
        long double e = 0;
        for (int j = 1; j <= n; ++j) e += static_cast<long double>(j) * sample->OrderedXa(j - 1) / mean;
        const long long volume = sample->Volume();
        return ComputedOrNot(static_cast<double>(2 * volume - 2 * e / volume));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialitySpacingsGini);

}  // namespace
