// Gini's index G = Σ_{i<j}(x(j) - x(i))/((n - 1)Σx), standardised as
// Z = √(12(V - 1))(G - 1/2), asymptotically standard normal; decided by |Z|.
// A negative smallest value rejects. The volume and the weighted mean meet
// the record index, so only records of weight 1 are accepted; one record
// has no index.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityGini final
    : public NamedCriterion<Criterion_ExponentialityGini, ExponentialityLawCriterion, "Criterion_ExponentialityGini"> {
public:
    Criterion_ExponentialityGini()
        : NamedCriterion("Крит.показ-ти Джини", "Проверка показательности критерием Джини") {}

    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        if (!(sample->OrderedXa(0) >= 0)) return kStatisticRejects;
        const long long volume = sample->Volume();
        const double mean = sample->Mean();
        if (volume < 2 || mean == 0) return kStatisticNotComputed;
        const int n = sample->Count();
        long double weighted = 0;
        for (int j = 1; j <= n; ++j) weighted += static_cast<long double>(j) * sample->OrderedXa(j - 1);
        const long double e = weighted / mean;
        const long double g = 1 - (2 * volume - 2 * e / volume) / (volume - 1);
        return ComputedOrNot(static_cast<double>(std::sqrt(12.0L * (volume - 1)) * (g - 0.5L)));
    }

    int CriticalRegionKind() const override { return kAbsoluteTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityGini);

}  // namespace
