// Shapiro and Wilk's We0 = SS/S², SS the sum of squares about the plain mean
// m of the records and S the sum of distances from f = ((n - 2)x(1) - m)/(n - 1).
// We0 is positive and both small and large values speak against the
// hypothesis: decided by its tables in both tails. One record or S = 0:
// not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityShapiroWilkE final
    : public NamedCriterion<Criterion_ExponentialityShapiroWilkE, ExponentialityTableCriterion,
                            "Criterion_ExponentialityShapiroWilkE"> {
public:
    Criterion_ExponentialityShapiroWilkE()
        : NamedCriterion("Крит.показ-ти Шапиро-Уилка We0", "Проверка показательности критерием Шапиро-Уилка We0") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        const double m = sum / n;
        const double f = ((n - 2) * sample->OrderedXa(0) - m) / (n - 1);
        double squares = 0, distances = 0;
        for (int k = 0; k < n; ++k) {
            const double x = sample->OrderedXa(k);
            squares += (x - m) * (x - m);
            distances += x - f;
        }
        if (distances == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>(squares / (static_cast<long double>(distances) * distances)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityShapiroWilkE);

}  // namespace
