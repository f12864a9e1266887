// Shapiro and Wilk's W with their tabled coefficients, n = 8 … 50, decided by
// its percentage-point tables in the left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ShapiroWilkStatistic.h"
#include "criteria/normality/ShapiroWilkTables.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityShapiroWilk final
    : public NamedCriterion<Criterion_NormalityShapiroWilk, NormalityTableCriterion, "Criterion_NormalityShapiroWilk"> {
public:
    Criterion_NormalityShapiroWilk()
        : NamedCriterion("Критерий Шапиро-Уилка", "Критерий Шапиро-Уилка",
                         "Проверка нормальности критерием Шапиро-Уилка") {}

    // A size without a row cannot be computed: 0 would be decided as the
    // most extreme W of the left tail.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const double* row = ShapiroWilkTabledCoefficients(sample->Count());
        return row != nullptr ? ShapiroWilkW(*sample, row) : kStatisticNotComputed;
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityShapiroWilk);

}  // namespace
