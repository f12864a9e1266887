// The exponential Shapiro-Wilk statistic n(x(1) - x̄)²/((n + 1)SS), SS the sum
// of squares about the mean; decided by its tables in both tails. The
// weighted mean meets the record count, so only records of weight 1 are
// accepted; equal values (SS = 0): not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityShapiroWilk final
    : public NamedCriterion<Criterion_ExponentialityShapiroWilk, ExponentialityTableCriterion,
                            "Criterion_ExponentialityShapiroWilk"> {
public:
    Criterion_ExponentialityShapiroWilk()
        : NamedCriterion("Крит.показ-ти Шапиро-Уилка", "Проверка показательности критерием Шапиро-Уилка") {}

    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        double squares = 0;
        for (int k = 0; k < n; ++k) {
            const double d = sample->OrderedXa(k) - mean;
            squares += d * d;
        }
        if (squares == 0) return kStatisticNotComputed;
        const double lowest = sample->OrderedXa(0) - mean;
        return ComputedOrNot(static_cast<double>(static_cast<long double>(n) * lowest * lowest / ((n + 1.0L) * squares)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityShapiroWilk);

}  // namespace
